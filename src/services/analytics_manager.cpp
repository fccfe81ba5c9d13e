/*
 * Both named helpers go through TrackEvent, so its developer-run check covers their events too.
 */
#include "services/analytics_manager.h"

#include <string>

#include "platform/app/app.h"
#include "platform/engine/component_registry.h"
#include "platform/services/analytics/analytics.h"
#include "session/game.h"
#include "session/surviving_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AnalyticsManager);

void AnalyticsManager::Awake() {
  RegisterSurvivingManager(Game::analytics, *this);
}

void AnalyticsManager::TrackEvent(std::string_view eventName) {
  if (App::dev()) return;  // developers' plays would skew the figures
  Analytics::current().LogEvent(eventName);
}

void AnalyticsManager::TrackLevelComplete(int level) {
  // The number is used as given, so 3 yields "level_3_completed"; the caller must already count
  // from 1.
  TrackEvent("level_" + std::to_string(level) + "_completed");
}

void AnalyticsManager::TrackStartNew() {
  TrackEvent("start_new_game");
}

}  // namespace klonkaro
