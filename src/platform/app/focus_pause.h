#pragma once
// Holds the game still while its window is in the background (focus lost, minimised, page
// hidden): time scale 0 and sound paused. The game's own time scale is kept and restored on the
// way back, including one the game set while held (a slow motion that ended on real time).

#include <functional>

namespace klonkaro {

class World;

class FocusPause {
 public:
  // `pauseAudio` is told when sound should stop and start again.
  explicit FocusPause(World& world, std::function<void(bool paused)> pauseAudio = nullptr);

  void Set(bool paused);
  bool paused() const { return paused_; }
  // Before each frame while paused: takes a time scale the game set since as its own, and holds 0.
  void Hold();

 private:
  World& world_;
  std::function<void(bool)> pauseAudio_;
  bool paused_ = false;
  float gameTimeScale_ = 1;
};

}  // namespace klonkaro
