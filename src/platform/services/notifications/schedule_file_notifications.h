#pragma once
// Notifications on a device that has no notification centre of ours: the scheduled reminders are
// kept in a file of the data folder (JSON: the channel and each reminder's title, text and time in
// ticks), where a reminder whose time has come counts as delivered and goes at the next start.
// Permission is never needed.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/notifications/local_notifications.h"

namespace klonkaro {

class ScheduleFileNotifications final : public LocalNotifications {
 public:
  struct Reminder {
    std::string title, text;
    DateTime time;
  };

  // `now` reads the device clock (tests pass their own).
  explicit ScheduleFileNotifications(std::string path, std::function<DateTime()> now = DateTime::Now);

  void Initialise(const NotificationChannel& channel) override;
  void CancelAllDelivered() override;
  void Schedule(std::string_view header, std::string_view body, DateTime time) override;

  // What the file holds now; a file that cannot be read holds nothing.
  std::vector<Reminder> Scheduled() const;

 private:
  void Write(const std::vector<Reminder>& reminders) const;

  std::string path_;
  std::function<DateTime()> now_;
  NotificationChannel channel_;
};

}  // namespace klonkaro
