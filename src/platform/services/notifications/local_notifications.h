#pragma once
// Local notifications at a date and time of the device's clock. Until a notifications layer
// installs its provider, scheduling goes nowhere.

#include <string_view>

#include "platform/core/date_time.h"

namespace klonkaro {

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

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
