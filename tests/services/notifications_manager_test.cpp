/*
 * Checks how NotificationsManager uses the installed notifications service, with a recording one
 * in its place. Start-up sets one channel and clears delivered messages; each Schedule call then
 * waits a frame, asks for permission, and holds its message back while the answer is pending.
 */
#include "services/notifications_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/services/notifications/local_notifications.h"
#include "session/game.h"

namespace klonkaro {
namespace {

// The answer field plays the user: both the request and the later polling read it, so a test can
// leave a request pending and settle it some frames later.
class AskingNotifications final : public LocalNotifications {
 public:
  void Initialise(const NotificationChannel& c) override {
    channels.push_back(c.id + "/" + c.name + "/" + c.description);
  }
  void CancelAllDelivered() override { ++cancels; }
  NotificationPermission RequestPermission() override {
    ++requests;
    return answer;
  }
  NotificationPermission permission() const override { return answer; }
  void Schedule(std::string_view header, std::string_view body, DateTime) override {
    scheduled.push_back(std::string(header) + ": " + std::string(body));
  }
  NotificationPermission answer = NotificationPermission::Granted;
  std::vector<std::string> channels, scheduled;
  int cancels = 0, requests = 0;
};

class NotificationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the scene loads, so that the channel set up by the starting manager is
    // recorded here.
    previous = LocalNotifications::SetCurrent(&notifications);
    world.Service<Content>().AddTemplate(
        "scenes/Game",
        R"({"objects": [ { "name": "Notifications", "components": [ { "type": "NotificationsManager" } ] } ]})");
    world.LoadSceneNow("Game");
  }
  void TearDown() override { LocalNotifications::SetCurrent(previous); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }

  World world;
  AskingNotifications notifications;
  LocalNotifications* previous = nullptr;
};

TEST_F(NotificationsManagerTest, StartUpSetsTheChannelAndClearsDeliveredOnesOncePerProcess) {
  Ref<NotificationsManager> first = Game::notif;
  // The reload brings a second manager. It has to go without setting the channel or clearing
  // messages again, so both records still hold one entry.
  world.LoadScene("Game");
  Frames(2);
  EXPECT_EQ(Game::notif, first);
  EXPECT_EQ(world.FindObjectsOfType<NotificationsManager>(true).size(), 1u);
  EXPECT_EQ(notifications.channels, std::vector<std::string>{"default/Notifications/Main notifications"});
  EXPECT_EQ(notifications.cancels, 1);
}

TEST_F(NotificationsManagerTest, EachScheduleAsksFirstAndWaitsForAPendingAnswerWhateverItIs) {
  notifications.answer = NotificationPermission::Pending;
  Game::notif->Schedule("KLONKARO", "first", DateTime{});
  EXPECT_EQ(notifications.requests, 0) << "a frame first";
  Frames(3);
  EXPECT_EQ(notifications.requests, 1);
  EXPECT_TRUE(notifications.scheduled.empty());
  // A refusal ends the wait just as a grant does: the message is handed on, and whether it appears
  // is left to the platform.
  notifications.answer = NotificationPermission::Denied;
  Frames(1);
  EXPECT_EQ(notifications.scheduled, std::vector<std::string>{"KLONKARO: first"});
  Game::notif->Schedule("KLONKARO", "second", DateTime{});
  Frames(1);
  EXPECT_EQ(notifications.requests, 2) << "every call asks again";
  EXPECT_EQ(notifications.scheduled.size(), 2u);
}

}  // namespace
}  // namespace klonkaro
