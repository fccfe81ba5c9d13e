/*
 * Stores reminders as one JSON document that is read whole and written whole. Scheduling and
 * clearing each load the list through Scheduled, change it in memory and hand it to Write, so the
 * file, not the object, carries the list from call to call. The channel is the exception: it lives
 * only in the object and goes into each write, so Initialise has to come first for the file to
 * describe it.
 */
#include "platform/services/notifications/schedule_file_notifications.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

namespace klonkaro {

using Json = nlohmann::json;

namespace {
// An absent key and a value that is not a string both give an empty string, so a malformed entry
// never throws here.
std::string TextOf(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

ScheduleFileNotifications::ScheduleFileNotifications(std::string path, std::function<DateTime()> now)
    : path_(std::move(path)), now_(std::move(now)) {}

void ScheduleFileNotifications::Initialise(const NotificationChannel& channel) {
  channel_ = channel;
}

void ScheduleFileNotifications::CancelAllDelivered() {
  std::vector<Reminder> reminders = Scheduled();
  const DateTime now = now_();
  // A reminder due exactly now counts as delivered: with now at 100, times 90 and 100 go and 110
  // stays.
  const auto delivered =
      std::remove_if(reminders.begin(), reminders.end(), [now](const Reminder& r) { return r.time <= now; });
  // With nothing due the file is left untouched.
  if (delivered == reminders.end()) return;
  reminders.erase(delivered, reminders.end());
  Write(reminders);
}

void ScheduleFileNotifications::Schedule(std::string_view header, std::string_view body, DateTime time) {
  std::vector<Reminder> reminders = Scheduled();
  reminders.push_back({std::string(header), std::string(body), time});
  Write(reminders);
}

std::vector<ScheduleFileNotifications::Reminder> ScheduleFileNotifications::Scheduled() const {
  std::vector<Reminder> reminders;
  const std::optional<std::string> text = ReadFileBytes(path_);
  if (!text) return reminders;
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
  // so takes the same branch as a wrong shape.
  const Json file = Json::parse(std::string_view(*text), nullptr, false);
  // The order matters: on a const Json, indexing a missing key is undefined, so contains has to be
  // asked first.
  if (!file.is_object() || !file.contains("scheduled") || !file["scheduled"].is_array()) {
    Log::Error("notifications: " + path_ + " is not a schedule; starting a new one");
    return reminders;
  }
  for (const Json& entry : file["scheduled"]) {
    // A skipped entry is also gone from the file after the next Write, which stores just what was
    // read.
    if (!entry.is_object()) continue;
    const auto time = DateTime::ParseTicks(TextOf(entry, "time"));
    if (time) reminders.push_back({TextOf(entry, "title"), TextOf(entry, "text"), *time});
  }
  return reminders;
}

// A temporary file renamed over the old one, so a crash never leaves half a schedule.
void ScheduleFileNotifications::Write(const std::vector<Reminder>& reminders) const {
  Json scheduled = Json::array();
  for (const Reminder& r : reminders) {
    scheduled.push_back({{"title", r.title}, {"text", r.text}, {"time", r.time.ToTickString()}});
  }
  const Json file = {
      {"channel", {{"id", channel_.id}, {"name", channel_.name}, {"description", channel_.description}}},
      {"scheduled", scheduled}};
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  std::string failure;
  // Bytes that are not valid UTF-8 become the replacement character; by default dump would throw
  // on them.
  if (!AtomicFile::Write(path_, file.dump(1, ' ', false, Json::error_handler_t::replace) + "\n", failure))
    Log::Error("notifications: " + failure);
}

}  // namespace klonkaro
