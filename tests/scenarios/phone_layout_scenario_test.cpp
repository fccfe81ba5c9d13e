// The screens of a phone with a notch, held either way: what must stay visible stays inside the
// safe area, panels do not run into each other, and the level list shows more than a row. The local
// lobby is checked on a desktop window as well, where its menu once covered the settings' heading.

#include <gtest/gtest.h>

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

struct Phone {
  const char* size;
  const char* insets;  // top, right, bottom, left
  Box screen, safe;
};

const Phone kPhones[] = {
    {"390x844", "47,0,34,0", {0, 0, 390, 844}, {0, 47, 390, 763}},
    {"844x390", "0,47,21,47", {0, 0, 844, 390}, {47, 0, 750, 369}},
};
const std::string kModes = "CampaignUI/ModeMenu/Modes/Safe/";

class PhoneScreens {
 public:
  PhoneScreens(const std::string& dataDir, const Phone& phone)
      : game_(dataDir, {"--phone", "--size", phone.size, "--insets", phone.insets, "--seed", "5"}) {}

  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  void Tap(const std::string& path) { Send({{"cmd", "tap"}, {"path", path}}); }
  void Send(const json& command) {
    const json answer = game_.Send(command);
    ASSERT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
  }
  bool Active(const std::string& path) {
    return game_.Send({{"cmd", "get"}, {"path", path}})["object"].value("active", false);
  }
  Box Rect(const std::string& path) { return testing::RectOf(game_, path); }
  // The first step on the hub, as a finger on the stick takes it; the mode menu slides in.
  void StepOnTheHub() {
    const Box stick = Rect("CampaignUI/HUD/PlayerInputs/Panel0/Stick");
    const double x = stick.x + stick.width / 2, y = stick.y + stick.height / 2;
    Send({{"cmd", "touch"}, {"id", 1}, {"x", x}, {"y", y}, {"phase", "down"}});
    Send({{"cmd", "touch"}, {"id", 1}, {"x", x + 50}, {"y", y}, {"phase", "move"}});
    Seconds(0.3);
    Send({{"cmd", "touch"}, {"id", 1}, {"x", x + 50}, {"y", y}, {"phase", "up"}});
    Seconds(2.5);
  }

 private:
  HarnessSession game_;
};

TEST(PhoneLayoutScenario, EveryScreenKeepsItsControlsInTheSafeAreaAndClearOfEachOther) {
  for (const Phone& phone : kPhones) {
    SCOPED_TRACE(phone.size);
    TempDir dir;
    PhoneScreens game(dir.path(), phone);
    game.Seconds(2);
    const Box tagline = game.Rect("CampaignUI/Loading/Title/Tagline");
    const Box info = game.Rect("CampaignUI/Loading/Info");
    EXPECT_LE(tagline.bottom(), info.y) << "the tagline runs into HOW TO PLAY";
    EXPECT_TRUE(game.Rect("CampaignUI/Loading/Continue").Inside(phone.safe));
    game.Tap("CampaignUI/Loading/Continue");
    game.Seconds(1);
    game.StepOnTheHub();

    game.Tap(kModes + "TitleContainer/Chooser/Cards/Campaign");
    game.Seconds(1);
    if (game.Active(kModes + "Banner")) {
      EXPECT_LE(game.Rect(kModes + "Banner/Tagline").bottom(), phone.screen.y)
          << "the title stays on the screen";
    }
    const Box list = game.Rect(kModes + "LevelsContainer/Levels/Scroll");
    EXPECT_GE(list.height, 0.4 * phone.safe.height) << "the level list shows a row or two";
    EXPECT_TRUE(game.Rect(kModes + "LevelsContainer/Levels").Inside(phone.safe));

    game.Tap(kModes + "LevelsContainer/Levels/Continue");
    game.Seconds(1);
    game.Send({{"cmd", "autopilot"}, {"on", true}});
    game.Seconds(40);  // the fight, its slow motion and the earning lines
    const Box pane = game.Rect("CampaignUI/Result/Pane");
    const Box menu = game.Rect("CampaignUI/Result/MenuButtonEnlarged");
    EXPECT_TRUE(pane.Inside(phone.safe));
    EXPECT_TRUE(menu.Inside(phone.safe));
    EXPECT_TRUE(menu.right() <= pane.x || menu.bottom() <= pane.y) << "MENU covers the result";
  }
}

TEST(PhoneLayoutScenario, TheLobbyKeepsItsSettingsAndMenuInTheSafeAreaAndApart) {
  const Phone desktop{"1280x720", "0,0,0,0", {0, 0, 1280, 720}, {0, 0, 1280, 720}};
  std::vector<const Phone*> screens{&desktop};
  for (const Phone& phone : kPhones) screens.push_back(&phone);
  for (const Phone* screen : screens) {
    SCOPED_TRACE(screen->size);
    TempDir dir;
    std::vector<std::string> args{"--scene", "Lobby", "--size", screen->size, "--seed", "5"};
    if (screen != &desktop) args.insert(args.end(), {"--phone", "--insets", screen->insets});
    HarnessSession game(dir.path(), args);
    ASSERT_TRUE(game.Send({{"cmd", "seconds"}, {"t", 1}}).value("ok", false));
    const Box settings = testing::RectOf(game, "UI/Safe/Settings");
    const Box menu = testing::RectOf(game, "UI/Safe/Menu/Panel");
    EXPECT_TRUE(settings.Inside(screen->safe)) << "the settings run past the safe area";
    EXPECT_TRUE(menu.Inside(screen->safe)) << "the menu runs past the safe area";
    EXPECT_LE(menu.bottom(), settings.y) << "the menu covers the settings";
  }
}

}  // namespace
}  // namespace klonkaro
