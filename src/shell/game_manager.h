#pragma once
// The boot object of every scene load: frame and physics rates, the boot routine that routes to
// the title, the selected stage mode or the current campaign level, and the operations that
// change mode. A mode change writes the routing state (GameModesController, GameHUD) and reloads
// the scene; the next load's boot routine reads it.

#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace klonkaro {

class GameManager final : public Component {
 public:
  static inline Ref<GameManager> current;

  int frameRate = 120;
  int physicsRate = 60;

  static bool IsOnboarding();
  // Fixed physics step := (1 / physicsRate) x scale seconds.
  void SetFixed(float scale);
  void RestartScene();
  void LoadLevel(int level);
  void LoadNextLevel();
  void LoadHub();
  void LoadSurvival();
  void LoadBall();
  // A league match against a neighbour of the player's row with that stake (vsCpu), or a
  // two-player match on this device (no stake).
  void LoadArena(bool vsCpu, int bet);
  void ShowCurrentModeMenu();
  // Blocks touches for 1.5 s of real time, then runs the action.
  void BlockAndDelayCall(std::function<void()> action);

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  Routine Boot();
  Routine BlockThenCall(std::function<void()> action);
  void Play(const std::string& trackEventModeName);
  void StartTitle();
};

}  // namespace klonkaro
