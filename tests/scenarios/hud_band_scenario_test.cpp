// The first level played on a desktop window and on a phone held upright: the player walks to the
// top wall and stays in sight, below every piece of the HUD at the top of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

using Box = testing::ScreenBox;

struct Screen {
  std::vector<std::string> args;
  const char* name;
  const char* topWall;  // the wall shown at the top: an upright phone turns the view a quarter
};

const std::string kBody = "levels/Level01/Player/Body";
const std::string kWalls = "levels/Level01/Arena/Walls/";
// The HUD's pieces at the top: the top bar holds the coins and the settings, the HUD the timer and
// the menu button.
const char* const kHudTop[] = {"CampaignUI/TopBar/CoinsPanel", "CampaignUI/TopBar/SettingsButton",
                               "CampaignUI/HUD/Time", "CampaignUI/HUD/MenuButton"};

class Level {
 public:
  Level(const std::string& dataDir, const std::vector<std::string>& args) : game_(dataDir, args) {}

  void Send(const json& command) {
    const json answer = game_.Send(command);
    ASSERT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
  }
  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  void Key(const char* key, bool down) { Send({{"cmd", "key"}, {"key", key}, {"down", down}}); }
  void Tap(const std::string& path) { Send({{"cmd", "tap"}, {"path", path}}); }
  Box Rect(const std::string& path) { return testing::RectOf(game_, path); }
  void ToTheFirstLevel() {
    Seconds(1.5);
    Tap("CampaignUI/Loading/Continue");
    Key("D", true);
    Seconds(0.2);
    Key("D", false);
    Seconds(2.5);
    Tap("CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign");
    Seconds(0.1);
    Tap("CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue");
    Seconds(0.1);
  }

 private:
  HarnessSession game_;
};

TEST(HudBandScenario, ThePlayerAtTheTopWallStaysBelowTheHud) {
  const Screen screens[] = {
      {{"--size", "1280x720"}, "desktop 1280x720", "Top"},
      {{"--size", "390x844", "--phone", "--insets", "47,0,34,0"}, "upright phone 390x844", "Left"},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TempDir dir;
    std::vector<std::string> args = screen.args;
    args.insert(args.end(), {"--seed", "3"});
    Level level(dir.path(), args);
    level.ToTheFirstLevel();
    double hudBottom = 0;
    for (const char* piece : kHudTop) hudBottom = std::max(hudBottom, level.Rect(piece).bottom());
    ASSERT_GT(hudBottom, 0);

    // Up on the screen is the key W either way: an upright phone turns the input with the view.
    level.Key("W", true);
    double closest = 1e9;  // the least gap seen between the body and the top wall, in pixels
    for (int step = 0; step < 12; ++step) {
      level.Seconds(0.25);
      const Box body = level.Rect(kBody);
      const Box wall = level.Rect(kWalls + screen.topWall);
      closest = std::min(closest, std::abs(body.y - wall.bottom()));
      EXPECT_GE(body.y, hudBottom - 0.5) << "step " << step << ": the body is under the HUD";
    }
    level.Key("W", false);
    const Box body = level.Rect(kBody);
    EXPECT_LT(closest, body.height) << "the player never reached the top wall";
  }
}

}  // namespace
}  // namespace klonkaro
