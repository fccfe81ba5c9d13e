// A phone held upright, played with the finger alone: taps on the loading screen and the menus,
// the on-screen stick for the first step on the hub and for the whole of level 1, up to its result.
// The stick is steered toward the enemy from where the fighters stand, read back every few frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

const std::string kStick = "CampaignUI/HUD/PlayerInputs/Panel0/Stick";
const std::string kContainers = "CampaignUI/ModeMenu/Modes/Safe/";
constexpr int kFinger = 5;

struct Point {
  double x = 0, z = 0;
};

// An object of the scene tree, found by name among `nodes` and their children.
const json* Node(const json& nodes, const std::string& name) {
  for (const json& n : nodes) {
    if (n.value("name", "") == name) return &n;
    if (n.contains("children"))
      if (const json* found = Node(n["children"], name)) return found;
  }
  return nullptr;
}

const json* ComponentOf(const json& node, const std::string& type) {
  for (const json& c : node["components"])
    if (c.value("type", "") == type) return &c["fields"];
  return nullptr;
}

// A fighter's body on the ground, from its root's and its body's local places (the level's root
// holds both fighters, so its own place cancels out).
struct Body {
  Point at;
  int health = 0;
};

Body BodyOf(const json& fighter) {
  const json& root = (*ComponentOf(fighter, "Transform"))["localPosition"];
  const json* body = Node(fighter["children"], "Body");
  const json& local = (*ComponentOf(*body, "Transform"))["localPosition"];
  return {{root[0].get<double>() + local[0].get<double>(), root[2].get<double>() + local[2].get<double>()},
          (*ComponentOf(*body, "ActorBody"))["health"].get<int>()};
}

struct Field {
  Body player, enemy;
  bool found = false;
};

class TouchRoad {
 public:
  explicit TouchRoad(const std::string& dataDir)
      : game_(dataDir, {"--phone", "--size", "1080x2340", "--seed", "11"}) {}

  json Send(const json& command) {
    json answer = game_.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  void Frames(int n) { Send({{"cmd", "frames"}, {"n", n}}); }
  void Touch(const char* phase, double x, double y) {
    Send({{"cmd", "touch"}, {"id", kFinger}, {"x", x}, {"y", y}, {"phase", phase}});
  }
  // The centre of an object on screen, in window pixels.
  std::pair<double, double> Centre(const std::string& path) {
    json r = Send({{"cmd", "rect"}, {"path", path}})["rect"];
    return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
  }
  void TapOn(const std::string& path) {
    auto [x, y] = Centre(path);
    Touch("down", x, y);
    Frames(2);
    Touch("up", x, y);
    Frames(5);
  }
  bool Active(const std::string& path) {
    return Send({{"cmd", "get"}, {"path", path}})["object"].value("active", false);
  }
  std::string Text(const std::string& path) {
    return Send({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})
        .value("value", "");
  }
  // The fighters of level 1; an enemy that has left the scene reads as knocked out.
  Field ReadField() {
    const json roots = Send({{"cmd", "dump"}, {"fields", true}})["roots"];
    const json* level = Node(roots, "levels/Level01");
    const json* player = level ? Node((*level)["children"], "Player") : nullptr;
    if (!player) return {};
    const json* enemy = Node((*level)["children"], "EnemyFast1");
    return {BodyOf(*player), enemy ? BodyOf(*enemy) : Body{}, true};
  }

  // Holds the stick pushed to its rim in the direction (x right, y up), or lets it go at (0, 0).
  void Stick(double x, double y) {
    auto [cx, cy] = Centre(kStick);
    if (!held_) {
      Touch("down", cx, cy);
      Frames(1);
    }
    held_ = x != 0 || y != 0;
    const double reach = 200;  // pixels, past the handle's range
    Touch(held_ ? "move" : "up", cx + x * reach, cy - y * reach);
  }

 private:
  HarnessSession game_;
  bool held_ = false;
};

TEST(TouchRoadScenario, APhoneIsPlayedFromTheLoadingScreenToALevelsResultWithTapsAndTheStick) {
  TempDir dir;
  TouchRoad game(dir.path());
  game.Seconds(1.5);
  ASSERT_EQ(game.Text("CampaignUI/Loading/Info/MoveTouch"), "STEER WITH THE STICK");
  EXPECT_TRUE(game.Active("CampaignUI/Loading/Info/MoveTouch"));
  EXPECT_FALSE(game.Active("CampaignUI/Loading/Info/Move")) << "no keys to name on a phone";
  game.TapOn("CampaignUI/Loading/Continue");
  game.Seconds(3);

  // The hub: the first step with the stick brings in the mode menu.
  EXPECT_TRUE(game.Active("CampaignUI/HUD/PlayerInputs/Panel0"));
  EXPECT_FALSE(game.Active("CampaignUI/HUD/PlayerInputs/Panel1"));
  EXPECT_FALSE(game.Active("CampaignUI/ModeMenu/Modes"));
  game.Stick(1, 0);
  game.Seconds(0.4);
  game.Stick(0, 0);
  game.Seconds(4);
  ASSERT_TRUE(game.Active("CampaignUI/ModeMenu/Modes"));
  game.TapOn(kContainers + "TitleContainer/Chooser/Cards/Campaign");
  ASSERT_TRUE(game.Active(kContainers + "LevelsContainer"));
  game.TapOn(kContainers + "LevelsContainer/Levels/Continue");

  // Level 1: which way the stick turns the fighter on this screen, then straight at the enemy.
  const Field before = game.ReadField();
  ASSERT_TRUE(before.found);
  game.Stick(1, 0);
  game.Seconds(0.3);
  game.Stick(0, 0);
  const Field after = game.ReadField();
  Point right{after.player.at.x - before.player.at.x, after.player.at.z - before.player.at.z};
  const double moved = std::hypot(right.x, right.z);
  ASSERT_GT(moved, 0.3) << "the stick moves the fighter";
  right = {right.x / moved, right.z / moved};
  const Point up{-right.z, right.x};  // a quarter turn on from right, as on the screen

  Field field = after;
  for (int step = 0; step < 160 && field.enemy.health > 0; ++step) {
    const Point to{field.enemy.at.x - field.player.at.x, field.enemy.at.z - field.player.at.z};
    const double x = to.x * right.x + to.z * right.z, y = to.x * up.x + to.z * up.z;
    const double length = std::hypot(x, y);
    if (length > 1e-6) game.Stick(x / length, y / length);
    game.Seconds(0.25);
    field = game.ReadField();
  }
  game.Stick(0, 0);
  EXPECT_LE(field.enemy.health, 0) << "the enemy is knocked out by the stick's steering alone";
  game.Seconds(8);
  EXPECT_EQ(game.Text("CampaignUI/Result/Pane/Header/Bottom"), "COMPLETED");
  EXPECT_TRUE(game.Active("CampaignUI/Result/Pane/Next"));
}

}  // namespace
}  // namespace klonkaro
