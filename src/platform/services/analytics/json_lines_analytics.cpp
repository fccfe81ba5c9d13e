/*
 * Turns each event into a line of JSON stamped with the current UTC time and hands it to Append,
 * which has one version for browsers and one for files. The file is opened and flushed for every
 * event, so no stream is held between calls.
 */
#include "platform/services/analytics/json_lines_analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace klonkaro {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::string JsonLinesAnalytics::Line(std::string_view eventName, int64_t unixSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // A plain object's keys sort, and these sort in the order the line shows them.
  nlohmann::json line = {
      {"name", std::string(eventName)}, {"parameters", nlohmann::json::object()}, {"time", time}};
  // Names come from content: bytes that are not UTF-8 are replaced rather than failing the event.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(std::string_view eventName) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Append(Line(eventName, std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

#ifdef __EMSCRIPTEN__

void JsonLinesAnalytics::Append(const std::string& line) {
  emscripten_log(EM_LOG_CONSOLE, "%s", line.c_str());
}

#else

void JsonLinesAnalytics::Append(const std::string& line) {
  namespace fs = std::filesystem;
  std::error_code error;
  const uintmax_t size = fs::file_size(path_, error);
  // A missing file sets error and skips the move. With a limit of 524288 and 524200 bytes stored,
  // an 87-byte line just fits with its line end, and an 88-byte one moves the file first. If the
  // move fails, the line is still appended to the old file.
  if (!error && size + line.size() + 1 > maxBytes_) fs::rename(path_, path_ + ".1", error);
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << line << '\n';
  // Failures to create the folder or open the file also surface here, as the stream is then unable
  // to write.
  if (!out.flush()) Log::Error("analytics: cannot write " + path_);
}

#endif

}  // namespace klonkaro
