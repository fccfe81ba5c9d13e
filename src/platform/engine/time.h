#pragma once
// The world's clocks. Game time advances by the real frame delta (capped at maximumDeltaTime)
// times timeScale, and not at all while `held` (the window is away); real time is unscaled. Inside a fixed
// step, deltaTime() and time() read the fixed step's values, as physics-step code expects.

#include <cstdint>

namespace klonkaro {

struct TimeState {
  double time = 0;          // game time at the start of this frame
  double unscaledTime = 0;  // real time since the world started
  double fixedTime = 0;     // game time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  bool held = false;  // apart from timeScale, so the game's own scale survives the hold untouched
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 8;
  int targetFrameRate = 120;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the current world's time, for game code.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // ignored unless finite and > 0
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0; NaN ignored
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static uint64_t frameCount();
};

}  // namespace klonkaro
