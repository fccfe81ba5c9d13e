/*
 * Checks that scheduled reminders survive in a file between runs and that a damaged file does not
 * stop new ones. Each object made by At stands for one run of the app, with the clock fixed at a
 * chosen time; runs share nothing but the path.
 */
#include "platform/services/notifications/schedule_file_notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

class ScheduleFileNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // By test as well as process: the browser build's processes all have the same id.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = fs::path(::testing::TempDir()) / ("notifications-" + std::to_string(::getpid()) + "-" + test);
    fs::remove_all(folder);
    path = (folder / "data" / "notifications.json").string();
  }
  void TearDown() override { fs::remove_all(folder); }
  ScheduleFileNotifications At(DateTime now) {
    return ScheduleFileNotifications(path, [now] { return now; });
  }
  fs::path folder;
  std::string path;
  DateTime start = DateTime::FromUnixSeconds(1'798'020'000);
};

TEST_F(ScheduleFileNotificationsTest, RemindersAreKeptAcrossRunsAndDeliveredOnesGoAtTheNextStart) {
  {
    // The scope ends this run before the next begins, so the later object can know the reminders
    // only from the file.
    ScheduleFileNotifications first = At(start);
    first.Initialise({"default", "Notifications", "Main notifications"});
    first.CancelAllDelivered();
    EXPECT_FALSE(fs::exists(path)) << "nothing to cancel, nothing written";
    first.Schedule("KLONKARO", "in eight hours", start.AddHours(8));
    first.Schedule("KLONKARO", "in sixteen hours", start.AddHours(16));
  }
  ScheduleFileNotifications later = At(start.AddHours(8));
  // Loading alone drops nothing, even the reminder that is due at this very moment.
  ASSERT_EQ(later.Scheduled().size(), 2u);
  EXPECT_EQ(later.Scheduled()[1].text, "in sixteen hours");
  EXPECT_EQ(later.Scheduled()[1].time, start.AddHours(16));
  later.CancelAllDelivered();
  // A reminder whose time equals the current time counts as delivered; the one eight hours ahead
  // stays.
  ASSERT_EQ(later.Scheduled().size(), 1u);
  EXPECT_EQ(later.Scheduled()[0].text, "in sixteen hours");
  EXPECT_EQ(later.RequestPermission(), NotificationPermission::Granted);
}

TEST_F(ScheduleFileNotificationsTest, ABrokenFileOrBrokenEntriesStartANewSchedule) {
  // One level at a time: the browser build's create_directories fails on a missing parent.
  fs::create_directory(folder);
  fs::create_directory(folder / "data");
  for (const char* text : {"not json", R"({"scheduled": [ 3, {"time": 5}, {"title": "x"} ]})"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded. It also replaces the schedule written in the previous round.
    std::ofstream(path) << text;
    LogCapture log;
    ScheduleFileNotifications notifications = At(start);
    EXPECT_TRUE(notifications.Scheduled().empty()) << text;
    EXPECT_EQ(
        log.Contains(LogLevel::Error, "notifications: " + path + " is not a schedule; starting a new one"),
        text[0] == 'n')
        << text;
    notifications.Schedule("KLONKARO", "again", start.AddHours(8));
    EXPECT_EQ(notifications.Scheduled().size(), 1u) << text;
  }
}

}  // namespace
}  // namespace klonkaro
