/*
 * Writes the run time into a label, either live or as a final comparison. While isDynamic holds,
 * each Update formats the game timer; ShowBest turns that off and writes a fixed two-line text,
 * which later frames then leave alone.
 */
#include "campaign/time_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"
#include "session/game.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TimeView);

void TimeView::Reflect(Visitor& v) {
  v.Field("label", label);
  v.Field("isDynamic", isDynamic);
}

void TimeView::Update() {
  if (isDynamic) UpdateLabel();
}

void TimeView::UpdateLabel() {
  if (!label) return;
  float timer = Game::time ? Game::time->GetTimer() : 0.0f;
  std::string text = GetFormattedTimer(timer);
  // Assigned only when the text differs, so an unchanged time leaves the label untouched.
  if (label->text != text) label->text = std::move(text);
}

std::string TimeView::GetFormattedTimer(float timer) {
  const double value = timer;
  double seconds = std::floor(value);
  // nearbyint rounds in the default mode: halves to the even neighbour.
  double ms = std::nearbyint((value - seconds) * 1000.0);
  // A time of 7.9996 splits into 7 and 999.6, which rounds to 1000; the carry makes it 8' 000''
  // instead of 7' 1000''.
  if (ms >= 1000) {
    seconds += 1;
    ms -= 1000;
  }
  return CompositeFormat::Format("{0}' {1:D3}''", static_cast<int64_t>(seconds), static_cast<int>(ms));
}

std::string TimeView::ColorToHex(Color color) {
  auto byte = [](float channel) {
    return static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  return CompositeFormat::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", byte(color.r), byte(color.g), byte(color.b),
                                 byte(color.a));
}

void TimeView::ShowBest(float timer, float best, bool newBest, bool total, bool bestIsMaster) {
  isDynamic = false;
  if (!label) return;
  std::string first = GetFormattedTimer(timer);
  if (total) first = "TOTAL TIME: " + first;
  // The label's own colour at alpha 0.66, which ColorToHex writes as A8: 0.66 times 255 is 168.3,
  // rounded to 168.
  Color dim = label->color;
  dim.a = 0.66f;
  // The master flag is tested first, so MASTER is shown even on a new best.
  std::string text = first + "\n<color=" + ColorToHex(dim) + ">" +
                     (bestIsMaster ? "MASTER"
                      : newBest    ? "OLD BEST"
                                   : "BEST") +
                     ": " + GetFormattedTimer(best) + "</color>";
  if (newBest) text = "NEW BEST! " + text;
  label->text = std::move(text);
}

}  // namespace klonkaro
