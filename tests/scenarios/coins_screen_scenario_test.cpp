// The coins screen played with taps: a rewarded house advert pays when its countdown ends, not
// before, and the closed card makes way for the next one; the free gift leaves its reminder in
// the data folder's schedule.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

// Five commands, answers 0 to 4, so the first command a test appends is answer 5. The one-second
// waits after the taps give the screens time to come in before the next command.
const std::vector<json> kOpenCoinsScreen = {
    {{"cmd", "seconds"}, {"t", 1.5}}, {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
    {{"cmd", "seconds"}, {"t", 1}},   {{"cmd", "tap"}, {"path", "CampaignUI/TopBar/CoinsPanel/Counter"}},
    {{"cmd", "seconds"}, {"t", 1}},
};

// `first` is taken by value: the shared opening is copied and the copy extended, so
// kOpenCoinsScreen stays the same for the next test.
std::vector<json> After(std::vector<json> first, const std::vector<json>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// With the opening's five commands in front, the tap on the advert is answer 5 and the marked
// positions 7, 11 and 14 count from the start of the joined list, not from the list written here.
TEST(CoinsScreenScenario, AHouseAdvertPaysAfterItsCountdownAndNotBefore) {
  TempDir dir;
  const json store = {{"cmd", "store"}};
  const json findCard = {{"cmd", "find"}, {"component", "HouseAdvertCard"}};
  auto run = RunHarness(After(kOpenCoinsScreen,
                              {
                                  {{"cmd", "tap"}, {"path", "CampaignUI/CoinsScreen/Pane/Advert"}},
                                  {{"cmd", "seconds"}, {"t", 4.5}},
                                  store,  // 7
                                  findCard,
                                  {{"cmd", "get"}, {"path", "HouseAdvert/Close"}},
                                  {{"cmd", "seconds"}, {"t", 1}},
                                  store,  // 11
                                  {{"cmd", "tap"}, {"path", "HouseAdvert/Close"}},
                                  {{"cmd", "frames"}, {"n", 2}},
                                  findCard,  // 14
                                  {{"cmd", "log"}},
                              }),
                        dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), 17u) << run.errors;
  // Read 4.5 s after the tap; the read at 11 comes one second later, so the payment has to fall
  // between 4.5 and 5.5 s.
  EXPECT_EQ(run.answers[7]["values"].value("coins", 0), 0) << "nothing before the countdown ends";
  EXPECT_EQ(run.answers[8]["paths"], json::array({"HouseAdvert"}));
  // A get with only a path answers with the object itself, found here even though it is inactive.
  EXPECT_EQ(run.answers[9]["object"]["active"], false) << "no close button yet";
  EXPECT_EQ(run.answers[11]["values"].value("coins", 0), 200);
  EXPECT_TRUE(run.answers[12].value("ok", false)) << run.answers[12].dump();
  // The card has to be gone, not just hidden from view: no path may be left two frames after the
  // close.
  EXPECT_EQ(run.answers[14]["paths"], json::array());
  const std::string log = run.answers[15].dump();
  EXPECT_NE(log.find("Rewarded Ad full screen content closed."), std::string::npos) << log;
  EXPECT_EQ(log.find("failed"), std::string::npos) << log;
}

TEST(CoinsScreenScenario, TheFreeGiftLeavesItsReminderInTheScheduleFile) {
  TempDir dir;
  // A gift due since long ago (the device's clock, which the harness does not move).
  std::ofstream(dir.path() + "/store.json")
      << R"({"klonkaro-store": 1, "strings": {"coins_free_next_time": "630000000000000000"}})";
  // The store must be on disk before the program starts. The stream above is a temporary that
  // closes at the end of its own statement, so the file is complete by now.
  auto run = RunHarness(
      After(kOpenCoinsScreen, {{{"cmd", "tap"}, {"path", "CampaignUI/CoinsScreen/Pane/Free/Claim"}},
                               {{"cmd", "frames"}, {"n", 3}},
                               {{"cmd", "store"}}}),
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Five opening commands and three more make 8, with 9 answers: the claim is answer 5 and the
  // store answer 7.
  ASSERT_EQ(run.answers.size(), 9u) << run.errors;
  EXPECT_TRUE(run.answers[5].value("ok", false)) << run.answers[5].dump();
  const json& store = run.answers[7]["values"];
  EXPECT_EQ(store.value("coins", 0), 100);
  std::ifstream file(dir.path() + "/notifications.json");
  // Stops with a plain failure if no schedule was written, where json::parse would throw on the
  // unreadable stream.
  ASSERT_TRUE(file);
  const json schedule = json::parse(file);
  EXPECT_EQ(schedule["channel"]["id"], "default");
  // Exactly one entry, which also makes the [0] below valid.
  ASSERT_EQ(schedule["scheduled"].size(), 1u) << schedule.dump();
  EXPECT_EQ(schedule["scheduled"][0]["title"], "KLONKARO");
  EXPECT_EQ(schedule["scheduled"][0]["text"], "Get daily FREE COINS \xF0\x9F\xA5\x8A");
  // The reminder is due at the moment the next gift is. Both files are compared with each other
  // because the time comes from the device's clock and cannot be written here as a constant. JSON
  // equality is strict about type, so a number in one file and a string in the other would differ.
  EXPECT_EQ(schedule["scheduled"][0]["time"], store["coins_free_next_time"]);
}

}  // namespace
}  // namespace klonkaro
