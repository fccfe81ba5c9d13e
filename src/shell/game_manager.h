#pragma once
// The boot object of every scene load: frame and physics rates, the boot routine that routes to
// the title, the selected stage mode or the current campaign level, and the operations that
// change mode. A mode change writes the routing state (RoutingState, GameHudState) and reloads
// the scene; the next load's boot routine reads it. The layers below reach it as GameShell.

#include <string>

#include "session/game_shell.h"

namespace klonkaro {

class GameManager final : public GameShell {
 public:
  int frameRate = 120;
  int physicsRate = 60;

  void SetFixed(float scale) override;
  void RestartScene() override;
  void LoadLevel(int level) override;
  void LoadNextLevel() override;
  void LoadHub() override;
  void LoadSurvival() override;
  void LoadBall() override;
  void LoadArena(bool vsCpu, int bet) override;
  void ShowCurrentModeMenu() override;
  void BlockAndDelayCall(std::function<void()> action) override;
  float GetProgress01(ContainerType progressType) const override;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  Routine Boot();
  bool IsLoadUnderWay() const;
  Routine BlockAndDelay(std::function<void()> action);
  void Play(const std::string& trackEventModeName);
  void StartTitle();
};

}  // namespace klonkaro
