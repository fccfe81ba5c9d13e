#pragma once
// A local date and time as a tick count: 100-nanosecond intervals since 00:00:00 of 1 January of
// year 1, the form saved progress stores ("coins_free_next_time").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klonkaro {

struct DateTime {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks at 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // The device's local clock.
  static DateTime Now();
  static DateTime FromUnixSeconds(double seconds) {
    return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }

  DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  double SecondsUntil(DateTime later) const {
    return static_cast<double>(later.ticks - ticks) / kTicksPerSecond;
  }
  auto operator<=>(const DateTime&) const = default;

  std::string ToTickString() const { return std::to_string(ticks); }
  // Whole decimal text of a signed 64-bit number, or nothing.
  static std::optional<DateTime> ParseTicks(std::string_view text);
};

}  // namespace klonkaro
