/*
 * Routes callers to the installed analytics or to a fallback that only logs event names.
 */
#include "platform/services/analytics/analytics.h"

#include <string>

#include "platform/core/log.h"
#include "platform/services/installed_service.h"

namespace klonkaro {

namespace {

class LoggedAnalytics final : public Analytics {
 public:
  void LogEvent(std::string_view eventName) override {
    Log::Info("analytics event \"" + std::string(eventName) + "\" (not sent: no analytics installed)");
  }
};

}  // namespace

Analytics& Analytics::current() {
  static LoggedAnalytics fallback;
  return InstalledService<Analytics>::Get(fallback);
}

// Only the pointer is kept: the caller still owns the object and can reinstall the returned one
// later.
Analytics* Analytics::SetCurrent(Analytics* analytics) {
  return InstalledService<Analytics>::Set(analytics);
}

}  // namespace klonkaro
