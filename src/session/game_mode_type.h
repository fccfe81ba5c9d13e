#pragma once

namespace klonkaro {

enum class GameModeType : int { None = 0, Hub = 10, LevelPack = 20, Arena = 30, Survival = 40 };

}  // namespace klonkaro
