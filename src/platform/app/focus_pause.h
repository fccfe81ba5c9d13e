#pragma once
// Holds the game still while its window is in the background (focus lost, minimised, page
// hidden): game time stands and sound pauses. The hold is apart from the time scale, so a scale
// the game sets meanwhile (a slow motion ending on real time, a menu setting 0) is what it gets.

#include <functional>

namespace klonkaro {

class World;

class FocusPause {
 public:
  // `pauseAudio` is told when sound should stop and start again.
  explicit FocusPause(World& world, std::function<void(bool paused)> pauseAudio = nullptr);

  void Set(bool paused);
  bool paused() const { return paused_; }

 private:
  World& world_;
  std::function<void(bool)> pauseAudio_;
  bool paused_ = false;
};

}  // namespace klonkaro
