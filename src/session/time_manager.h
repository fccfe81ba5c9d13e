#pragma once
// The one place that changes the engine's time scale. It keeps the main time scale (the speed the
// current mode wants) and lays slow-motion bursts and pause over it; it also runs the level
// timer, calls after a delay of real time, and a tick once per real second. With reduced motion
// (a setting) a slow motion keeps the main scale: its wait and its callback stay, unslowed.

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class TimeManager final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<> onSecondTick_;

 public:
  static inline Current<TimeManager> current;
  static inline EventSink<>& OnSecondTick = onSecondTick_;
  static constexpr const char* kReducedMotionKey = "reduced_motion";

  static bool IsReducedMotion();
  static void SetReducedMotion(bool value);  // flushes

  bool useSettingsOverwrite = false;

  float MainTimeScale() const { return mainTimeScale_; }
  // Applied at once only when no slow motion or pause holds the engine at another scale.
  void SetTimeScale(float scale);
  // Runs the engine at timeScale for realDuration seconds of real time, then restores the main
  // scale and calls back. A slow motion still running is finished (its callback runs) first.
  void DoSlomo(float realDuration, float timeScale, std::function<void()> callback);
  // Calls back after `duration` seconds of real time, but never while the time scale is 0.
  void DelayCall(float duration, std::function<void()> callback);
  void StartTimer();
  void StopTimer();
  float GetTimer() const;
  void SetBestTimer(float) {}
  void Pause();
  void Unpause();

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  Routine Tick();
  Routine Slomo(float scale, float realDuration);
  Routine Delayed(float duration, std::function<void()> callback);
  void FinishSlomo();

  float startTimer_ = 0;
  float endTimer_ = 0;
  float mainTimeScale_ = 1;
  RoutineHandle slomo_;
  bool slomoStarted_ = false;
  std::function<void()> slomoCallback_;
};

}  // namespace klonkaro
