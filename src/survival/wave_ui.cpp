/*
 * Mirrors the spawner's wave counters in the HUD. Attach waits for a running wave, draws it once
 * and then follows OnCountUpdated; UpdateValues turns the counters into a ratio, and SetFill moves
 * both bars to it.
 */
#include "survival/wave_ui.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "survival/survival_manager.h"
#include "survival/survival_spawner.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(WaveUI);

namespace {
constexpr float kFillSeconds = 0.2f, kDelayedFill = 0.1f;

// The bar is also the tween's target, which is what lets Tween::Kill(*bar) in SetFill stop it.
Tween FillTo(ui::Image& bar, float fill) {
  return Tween::To<float>(
      bar, [&bar] { return bar.fillAmount; }, [&bar](float f) { bar.fillAmount = f; }, fill, kFillSeconds);
}
}  // namespace

void WaveUI::Reflect(Visitor& v) {
  v.Field("fillTempBar", fillTempBar);
  v.Field("fillBar", fillBar);
  v.Field("nextLevelLabel", nextLevelLabel);
  v.Field("currentLevelLabel", currentLevelLabel);
  v.Field("full", full);
}

SurvivalSpawner* WaveUI::Stage() {
  SurvivalManager* manager = SurvivalManager::current.get();
  return manager ? manager->currentStage.get() : nullptr;
}

void WaveUI::Start() {
  StartRoutine(Attach());
}

// The HUD wakes before the run places its world, and the world's first wave starts later still.
Routine WaveUI::Attach() {
  co_await WaitUntil{[] {
    SurvivalSpawner* stage = Stage();
    return stage && stage->wave;
  }};
  SetFill(0, true);
  // Drawn by hand because the first wave's event may have been raised before the subscription
  // below exists.
  UpdateValues();
  countUpdated_ = Stage()->OnCountUpdated.Subscribe([this] { UpdateValues(); });
}

void WaveUI::UpdateValues() {
  SurvivalSpawner* stage = Stage();
  const SurvivalSpawner::SurvivalWave* wave = stage ? stage->wave : nullptr;
  // After the last wave the pointer is null and the bar keeps its final state. The amount test
  // also keeps the division below from dividing by zero.
  if (!wave || wave->amount <= 0) return;
  // Two of four enemies out give 0.5; the clamp holds the bar at full should more be counted than
  // the wave needs.
  const float ratio =
      std::clamp(static_cast<float>(wave->eliminated) / static_cast<float>(wave->amount), 0.0f, 1.0f);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", ratio);  // as a float prints by default: 0.5, 1
  Log::Info(std::string("Wave ratio ") + shown);
  SetFill(ratio, false);
  if (currentLevelLabel) currentLevelLabel->Show(std::to_string(stage->waveIndex + 1));
  if (nextLevelLabel) nextLevelLabel->Show(std::to_string(stage->waveIndex + 2));
}

void WaveUI::SetFill(float fill, bool instant) {
  for (const Ref<ui::Image>& bar : {fillTempBar, fillBar}) {
    if (!bar) continue;
    // Done for instant fills too, since a tween still running would overwrite the value set next.
    Tween::Kill(*bar);
    if (instant) bar->fillAmount = fill;
  }
  if (instant) return;
  if (fillTempBar) FillTo(*fillTempBar, fill);
  // Starts 0.1 s after the other bar and so arrives at 0.3 s instead of 0.2 s, which shows the
  // latest gain as a gap between them.
  if (fillBar) FillTo(*fillBar, fill).SetDelay(kDelayedFill);
}

}  // namespace klonkaro
