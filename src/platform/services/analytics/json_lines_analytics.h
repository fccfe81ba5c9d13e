#pragma once
// Analytics kept on the device: each event becomes one JSON line, {"name":...,"parameters":{},
// "time":"2026-12-24T10:37:36Z"} (UTC), appended to a file. A line that would take the file past
// its size limit first moves the file to the same path with ".1" added (replacing the older one),
// so the events never hold more than twice the limit. In a browser the lines go to the console, as
// the page keeps no files.

#include <cstdint>
#include <string>

#include "platform/services/analytics/analytics.h"

namespace klonkaro {

class JsonLinesAnalytics final : public Analytics {
 public:
  static constexpr uintmax_t kMaxBytes = 512 * 1024;

  explicit JsonLinesAnalytics(std::string path, uintmax_t maxBytes = kMaxBytes);

  void LogEvent(std::string_view eventName) override;

  // One event's line, without its line end; `unixSeconds` since 1970 UTC.
  static std::string Line(std::string_view eventName, int64_t unixSeconds);

 private:
  void Append(const std::string& line);

  std::string path_;
  uintmax_t maxBytes_;
};

}  // namespace klonkaro
