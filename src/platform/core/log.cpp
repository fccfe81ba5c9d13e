/*
 * Routes lines through Write, which hands them to the installed sink or else prints them to
 * standard error. SetSink swaps the one process-wide sink and hands back the old one; LogCapture
 * relies on that to install itself and later restore its predecessor.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace klonkaro {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool quiet = false;
}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // Tested after the sink, so a sink receives info lines even when quiet.
  if (level == LogLevel::Info && quiet) return;
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
               text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}
void Log::SetQuiet(bool q) {
  quiet = q;
}

LogCapture::LogCapture() {
  // The sink holds this, so nested captures must be destroyed in reverse order of creation.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}
LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text == text) return true;
  return false;
}

std::vector<LogLine> LogCapture::Take() {
  return std::exchange(lines_, {});
}

}  // namespace klonkaro
