#pragma once
// The game's analytics events: a mode's start ("play_levels", "play_arena"...), the first win of
// each campaign level, and whatever controls of the scene send. Nothing is sent in developer
// runs. Lives for the process, reached as Game::analytics.

#include <string_view>

#include "platform/engine/component.h"

namespace klonkaro {

class AnalyticsManager final : public Component {
 public:
  void TrackEvent(std::string_view eventName);
  // "level_{0}_completed" with the level's number counted from 1.
  void TrackLevelComplete(int level);
  void TrackStartNew();

  void Awake() override;
};

}  // namespace klonkaro
