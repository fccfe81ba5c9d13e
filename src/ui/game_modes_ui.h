#pragma once
// The mode menu's containers. For now the container kinds, which progress questions use; the
// menu itself comes with the menus.

namespace klonkaro {

class GameModesUI {
 public:
  enum class ContainerType : int { Title = 0, Levels = 10, Arena = 20, Arena2 = 25, Survival = 30 };
};

}  // namespace klonkaro
