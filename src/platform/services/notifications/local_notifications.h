#pragma once
// Local notifications at a date and time of the device's clock, each shown once, on one channel
// set at start-up. The player may have to allow them first: asking returns the answer, which may
// still be pending (then permission() tells when it comes). Until a notifications layer installs
// its provider, scheduling goes nowhere.

#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace klonkaro {

enum class NotificationPermission { Pending, Granted, Denied };

struct NotificationChannel {
  std::string id, name, description;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void Initialise(const NotificationChannel&) {}
  // Takes the game's notifications already delivered off the device.
  virtual void CancelAllDelivered() {}
  // A layer that needs no permission answers at once.
  virtual NotificationPermission RequestPermission() { return NotificationPermission::Granted; }
  virtual NotificationPermission permission() const { return NotificationPermission::Granted; }
  virtual void Schedule(std::string_view header, std::string_view body, DateTime time) = 0;

  // The installed one; without one, a provider that drops every notification.
  static LocalNotifications& current();
  // Installs notifications (null: back to the default) and returns the one installed before, or
  // null for the default. notifications must outlive its installation.
  static LocalNotifications* SetCurrent(LocalNotifications* notifications);

 protected:
  LocalNotifications() = default;
};

}  // namespace klonkaro
