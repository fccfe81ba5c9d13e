#include "platform/services/notifications/local_notifications.h"

namespace klonkaro {

namespace {

class NoNotifications final : public LocalNotifications {
 public:
  void Schedule(std::string_view, std::string_view, DateTime) override {}
};

LocalNotifications* installed = nullptr;

}  // namespace

LocalNotifications& LocalNotifications::current() {
  static NoNotifications fallback;
  return installed ? *installed : fallback;
}

LocalNotifications* LocalNotifications::SetCurrent(LocalNotifications* notifications) {
  LocalNotifications* previous = installed;
  installed = notifications;
  return previous;
}

}  // namespace klonkaro
