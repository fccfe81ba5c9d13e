#pragma once
// Named events for the analytics account, without parameters. Until an analytics layer installs
// its provider, an event is only written to the debug log and sent nowhere.

#include <string_view>

namespace klonkaro {

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void LogEvent(std::string_view eventName) = 0;

  // The installed one; without one, a provider that logs each event and sends nothing.
  static Analytics& current();
  // Installs analytics (null: back to the default) and returns the one installed before, or null
  // for the default. analytics must outlive its installation.
  static Analytics* SetCurrent(Analytics* analytics);

 protected:
  Analytics() = default;
};

}  // namespace klonkaro
