#include "platform/app/autopilot.h"

#include <utility>

namespace klonkaro {
namespace {
Autopilot::Handler& Slot() {
  static Autopilot::Handler handler;
  return handler;
}
}  // namespace

Autopilot::Handler Autopilot::Install(Handler handler) {
  return std::exchange(Slot(), std::move(handler));
}

bool Autopilot::Switch(bool on) {
  if (!Slot()) return false;
  // A copy, so a handler may replace itself while it runs.
  Handler handler = Slot();
  handler(on);
  return true;
}

}  // namespace klonkaro
