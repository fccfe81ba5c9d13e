#pragma once
// The mode menu's containers, which also name the modes whose progress the menu shows.

namespace klonkaro {

enum class ContainerType : int { Title = 0, Levels = 10, Arena = 20, Arena2 = 25, Survival = 30 };

}  // namespace klonkaro
