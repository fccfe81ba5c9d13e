/*
 * Reads the device's clock as local-time ticks and parses stored tick counts strictly.
 */
#include "platform/core/date_time.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace klonkaro {

DateTime DateTime::Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  std::tm utc{};
  localtime_r(&t, &local);
  gmtime_r(&t, &utc);
  // Local offset from UTC, daylight saving included.
  utc.tm_isdst = local.tm_isdst;
  // mktime reads both sets of fields as local time, so their difference is the offset: at UTC+2,
  // 14:00 against 12:00 gives 7200 seconds.
  double offset = std::difftime(std::mktime(&local), std::mktime(&utc));
  auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
  return {kUnixEpochTicks + sinceEpoch * 10 + static_cast<int64_t>(offset) * kTicksPerSecond};
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it cannot use, so "12x" is caught by the end check and
  // an overflowing number by ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return DateTime{v};
}

}  // namespace klonkaro
