/*
 * Drives the engine's time scale from one remembered main scale: slow motion and pause write to
 * the engine directly and return to the main scale afterwards. A slow motion is a routine that
 * waits, then hands over to a finishing step, which restores the scale and the physics step before
 * calling back.
 */
#include "session/time_manager.h"

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/lobby_settings.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TimeManager);

namespace {
void SetFixed(float scale) {
  if (GameShell* shell = GameShell::current.get()) {
    shell->SetFixed(scale);
  } else {
    Time::SetFixedDeltaTime(scale / 60.0f);
  }
}
}  // namespace

void TimeManager::Reflect(Visitor& v) {
  v.Field("useSettingsOverwrite", useSettingsOverwrite);
}

void TimeManager::Awake() {
  // Engine first: the next call changes the engine only if it already stands at the main scale, so
  // a leftover 0 would stay.
  Time::SetTimeScale(1);
  SetTimeScale(1);
  Game::time = this;
  current.Set(*this);
  StartRoutine(Tick());
}

void TimeManager::Start() {
  // The lobby's speed setting, in percent; the main scale stays, so the next slow motion or
  // unpause returns to it.
  const LobbySettings& lobby = LobbySettings::Get();
  if (useSettingsOverwrite && lobby.inited)
    Time::SetTimeScale(static_cast<float>(lobby.GetInt(LobbySettings::Setting::TimeScale)) / 100.0f);
}

Routine TimeManager::Tick() {
  for (;;) {
    co_await WaitRealtime{1.0f};
    onSecondTick_.Raise();
  }
}

void TimeManager::SetTimeScale(float scale) {
  // Compared before the new value is stored. With a slow motion at 0.2 over main 1, a call with
  // 0.5 leaves the engine at 0.2, and FinishSlomo then applies 0.5.
  if (mathf::Approximately(Time::timeScale(), mainTimeScale_)) Time::SetTimeScale(scale);
  mainTimeScale_ = scale;
}

bool TimeManager::IsReducedMotion() {
  return Prefs::store().GetInt(kReducedMotionKey, 0) == 1;
}

void TimeManager::SetReducedMotion(bool value) {
  Prefs::store().SetInt(kReducedMotionKey, value ? 1 : 0);
  Prefs::store().Save();
}

void TimeManager::DoSlomo(float realDuration, float timeScale, std::function<void()> callback) {
  if (IsReducedMotion()) timeScale = mainTimeScale_;
  if (slomoStarted_) {
    // Stopped first, or the old routine could wake later, end the new slow motion early and take
    // its callback.
    StopRoutine(slomo_);
    FinishSlomo();
  }
  slomoCallback_ = std::move(callback);
  slomoStarted_ = true;
  slomo_ = StartRoutine(Slomo(timeScale, realDuration));
}

Routine TimeManager::Slomo(float scale, float realDuration) {
  Time::SetTimeScale(scale);
  SetFixed(scale);
  // This wait counts scaled time: 0.5 real seconds at scale 0.2 are 0.1 scaled seconds.
  co_await WaitSeconds{realDuration * scale};
  FinishSlomo();
}

void TimeManager::FinishSlomo() {
  // Moved out before the call, so a callback that starts another slow motion can store its own
  // without losing it.
  auto callback = std::move(slomoCallback_);
  slomoCallback_ = nullptr;
  Time::SetTimeScale(mainTimeScale_);
  SetFixed(mainTimeScale_);
  if (callback) callback();
}

void TimeManager::DelayCall(float duration, std::function<void()> callback) {
  StartRoutine(Delayed(duration, std::move(callback)));
}

Routine TimeManager::Delayed(float duration, std::function<void()> callback) {
  co_await WaitRealtime{duration};
  while (Time::timeScale() == 0.0f) co_await NextFrame{};
  if (callback) callback();
}

void TimeManager::StartTimer() {
  startTimer_ = Time::time();
}
void TimeManager::StopTimer() {
  endTimer_ = Time::time();
}

float TimeManager::GetTimer() const {
  // Start 10, stop 25 gives 15. A restart at 40 makes the start the later one, so the next line
  // counts from 40.
  if (startTimer_ < endTimer_) return endTimer_ - startTimer_;
  if (startTimer_ > 0) return Time::time() - startTimer_;
  return 0;
}

void TimeManager::Pause() {
  Time::SetTimeScale(0);
}
void TimeManager::Unpause() {
  Time::SetTimeScale(mainTimeScale_);
}

}  // namespace klonkaro
