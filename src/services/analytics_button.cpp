/*
 * Start ties the click of the Button on the same object to Select, which hands the name on to
 * AnalyticsManager if there is one.
 */
#include "services/analytics_button.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "services/analytics_manager.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AnalyticsButton);

void AnalyticsButton::Reflect(Visitor& v) {
  v.Field("eventName", eventName);
}

void AnalyticsButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Select(); });
}

void AnalyticsButton::Select() {
  // all_of is true for an empty range, so "" counts as blank just as "  " does. The cast is needed
  // because isspace is undefined for negative char values.
  const bool blank = std::all_of(eventName.begin(), eventName.end(),
                                 [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  if (blank) return;
  if (AnalyticsManager* analytics = Game::analytics.get()) analytics->TrackEvent(eventName);
}

}  // namespace klonkaro
