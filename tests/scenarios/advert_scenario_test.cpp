// A rewarded house advert watched from the coins screen with taps: the coins come when its
// countdown ends, not before, and the closed card makes way for the next one.

#include <gtest/gtest.h>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

// The checks read the answers by position: answer n belongs to the n-th command, counted from 0. A
// command added in the middle shifts the later numbers, so the indices in the checks have to move
// with it.
TEST(AdvertScenario, CoinsScreenAdvertPaysAfterItsCountdown) {
  TempDir dir;
  const json store = {{"cmd", "store"}};
  const json findCard = {{"cmd", "find"}, {"component", "HouseAdvertCard"}};
  auto run = RunHarness(
      {
          {{"cmd", "seconds"}, {"t", 1.5}},
          {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
          {{"cmd", "seconds"}, {"t", 1}},
          {{"cmd", "tap"}, {"path", "CampaignUI/TopBar/CoinsPanel/Counter"}},
          {{"cmd", "seconds"}, {"t", 1}},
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
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // 16 commands give 17 answers. The ASSERT leaves the test here, before a short list could be
  // indexed past its end.
  ASSERT_EQ(run.answers.size(), 17u) << run.errors;
  // The two store reads bracket the countdown: 4.5 s after the tap nothing is paid, 5.5 s after it
  // the 200 coins are there. A store with no coins key yet counts as 0.
  EXPECT_EQ(run.answers[7]["values"].value("coins", 0), 0) << "nothing before the countdown ends";
  EXPECT_EQ(run.answers[8]["paths"], json::array({"HouseAdvert"}));
  EXPECT_EQ(run.answers[9]["object"]["active"], false) << "no close button yet";
  EXPECT_EQ(run.answers[11]["values"].value("coins", 0), 200);
  EXPECT_TRUE(run.answers[12].value("ok", false)) << run.answers[12].dump();
  EXPECT_EQ(run.answers[14]["paths"], json::array());
  const std::string log = run.answers[15].dump();
  // The whole log answer is searched as one string, so the phrase may stand in any entry.
  EXPECT_NE(log.find("Rewarded Ad full screen content closed."), std::string::npos) << log;
  EXPECT_EQ(log.find("failed"), std::string::npos) << log;
}

}  // namespace
}  // namespace klonkaro
