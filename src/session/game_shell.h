#pragma once
// What the layers below the routing may ask of the boot object (GameManager, the one
// implementation): the mode changes, the physics step and the modes' progress. Menus, result screens and
// modes call these through GameShell::current, so none of them needs the routing's own header.

#include <functional>

#include "platform/engine/component.h"
#include "session/container_type.h"
#include "session/current.h"

namespace klonkaro {

class GameShell : public Component {
 public:
  static inline Current<GameShell> current;

  // Fixed physics step := (1 / physicsRate) x scale seconds.
  virtual void SetFixed(float scale) = 0;
  virtual void RestartScene() = 0;
  virtual void LoadLevel(int level) = 0;
  virtual void LoadNextLevel() = 0;
  virtual void LoadHub() = 0;
  virtual void LoadSurvival() = 0;
  virtual void LoadBall() = 0;
  // A league match against a neighbour of the player's row with that stake (vsCpu), or a
  // two-player match on this device (no stake).
  virtual void LoadArena(bool vsCpu, int bet) = 0;
  virtual void ShowCurrentModeMenu() = 0;
  // Blocks every touch for 1.5 s of real time, then calls back.
  virtual void BlockAndDelayCall(std::function<void()> action) = 0;
  // The progress shown on a mode's menu entry, 0..1 (GameModesController::GetProgress01).
  virtual float GetProgress01(ContainerType progressType) const = 0;

  // The first campaign levels, during which some entries stay hidden.
  static bool IsOnboarding();
};

}  // namespace klonkaro
