/*
 * Gives game code static access to the current world's TimeState, looked up afresh on each call.
 * Clocks kept as double are narrowed to float only on return, so the stored time keeps its
 * precision. The setters filter their input before it reaches the shared state.
 */
#include "platform/engine/time.h"

#include <cmath>

#include "platform/engine/world.h"

namespace klonkaro {
namespace {
TimeState& T() {
  return World::current().time();
}
}  // namespace

float Time::time() {
  return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::deltaTime() {
  return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::fixedTime() {
  return static_cast<float>(T().fixedTime);
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  if (std::isnan(scale)) return;
  // A scale of -0.5 is stored as 0, so game time stops instead of running backwards.
  T().timeScale = scale < 0 ? 0 : scale;
}
int Time::targetFrameRate() {
  return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  T().targetFrameRate = fps;
}
uint64_t Time::frameCount() {
  return T().frameCount;
}

}  // namespace klonkaro
