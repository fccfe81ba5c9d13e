#pragma once
// Local notifications of the game (the free-coins reminder), each after asking the player's
// permission; at start-up it sets the channel and takes the reminders already delivered off the
// device. Lives for the process, reached as Game::notif.

#include <string>

#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace klonkaro {

class NotificationsManager final : public Component {
 public:
  // Scheduled once, after a frame and the permission's answer; a refusal does not stop it (the
  // device then simply does not show it).
  void Schedule(const std::string& header, const std::string& body, DateTime dateTime);

  void Awake() override;

 private:
  Routine ScheduleAfterPermission(std::string header, std::string body, DateTime dateTime);
};

}  // namespace klonkaro
