/*
 * Supplies the fallback that discards scheduled notifications and the process-wide access to
 * whichever provider is installed.
 */
#include "platform/services/notifications/local_notifications.h"

#include "platform/services/installed_service.h"

namespace klonkaro {

namespace {

// Overrides only Schedule, so the inherited permission calls still answer Granted although nothing
// is shown.
class NoNotifications final : public LocalNotifications {
 public:
  void Schedule(std::string_view, std::string_view, DateTime) override {}
};

}  // namespace

LocalNotifications& LocalNotifications::current() {
  static NoNotifications fallback;
  return InstalledService<LocalNotifications>::Get(fallback);
}

LocalNotifications* LocalNotifications::SetCurrent(LocalNotifications* notifications) {
  return InstalledService<LocalNotifications>::Set(notifications);
}

}  // namespace klonkaro
