/*
 * Formats the current UTC time to the second, without colons, so the suffix suits file names and
 * sorts by time.
 */
#include "platform/store/store_backend.h"

#include <ctime>

namespace klonkaro {

std::string StoreBackend::SetAsideSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(".corrupt-") + stamp;
}

}  // namespace klonkaro
