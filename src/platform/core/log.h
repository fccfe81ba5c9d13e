#pragma once
// Logging at two levels. Lines go to standard error unless a capture sink is installed, which
// tests use to assert the exact lines the game writes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klonkaro {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Replaces the output (nullptr restores standard error). Returns the previous sink.
  static Sink SetSink(Sink sink);
  // When quiet, info lines are not printed to standard error (headless runs keep stdout clean).
  static void SetQuiet(bool quiet);
};

// Collects every line written while it lives; restores the previous sink when destroyed.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  std::vector<LogLine> Take();  // returns the lines so far and forgets them

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace klonkaro
