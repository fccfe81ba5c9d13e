// The sandbox fight played by the autopilot: it ends within a minute of game time, won by the
// player, and every fighter's health tells the same story as the outcome.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

constexpr const char* kPlayer = "Player/Body";
constexpr int kPolls = 120;  // every half second of real time; slow motion only stretches it
constexpr float kFightSeconds = 60;

struct Fighter {
  int health = -1;    // as last read
  bool gone = false;  // its object was removed
  bool seenKnockedOut = false;
};

TEST(SandboxScenario, AutopilotKnocksOutEveryEnemyWithinAMinute) {
  // The fighters are read from the scene first, so the polls can name them.
  TempDir dir;
  auto listing = RunHarness({{{"cmd", "frames"}, {"n", 2}}, {{"cmd", "find"}, {"component", "ActorBody"}}},
                            dir.path(), "--scene Sandbox");
  ASSERT_EQ(listing.exitCode, 0) << listing.errors;
  ASSERT_EQ(listing.answers.size(), 3u) << listing.errors;
  std::map<std::string, Fighter> fighters;
  for (const json& path : listing.answers[1]["paths"]) fighters[path.get<std::string>()];
  ASSERT_EQ(fighters.count(kPlayer), 1u) << listing.answers[1].dump();
  const size_t enemies = fighters.size() - 1;
  ASSERT_GE(enemies, 4u);

  std::vector<json> commands{{{"cmd", "frames"}, {"n", 2}}, {{"cmd", "autopilot"}, {"on", true}}};
  for (int i = 0; i < kPolls; ++i) {
    commands.push_back({{"cmd", "seconds"}, {"t", 0.5}});
    for (const auto& [path, f] : fighters)
      commands.push_back({{"cmd", "get"}, {"path", path}, {"component", "ActorBody"}, {"field", "health"}});
  }
  auto run = RunHarness(commands, dir.path(), "--scene Sandbox");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), commands.size() + 1) << run.errors;
  ASSERT_TRUE(run.answers[1].value("ok", false)) << run.answers[1].dump();

  float decidedAt = -1;
  size_t a = 2;
  for (int i = 0; i < kPolls; ++i) {
    const json& frames = run.answers[a++];
    ASSERT_TRUE(frames.value("ok", false)) << frames.dump();
    for (auto& [path, f] : fighters) {
      const json& got = run.answers[a++];
      if (!got.value("ok", false)) {
        // Only a knocked-out fighter leaves the scene.
        EXPECT_TRUE(f.seenKnockedOut) << path << " vanished with health " << f.health << ": " << got.dump();
        f.gone = true;
        continue;
      }
      EXPECT_FALSE(f.gone) << path << " came back";
      const int health = got["value"].get<int>();
      EXPECT_GE(health, 0) << path;
      EXPECT_TRUE(!f.seenKnockedOut || health == 0) << path << " got up again";
      f.health = health;
      f.seenKnockedOut = f.seenKnockedOut || health == 0;
    }
    size_t knockedOut = 0;
    for (const auto& [path, f] : fighters)
      if (path != kPlayer && f.seenKnockedOut) ++knockedOut;
    if (decidedAt < 0 && (fighters[kPlayer].seenKnockedOut || knockedOut == enemies))
      decidedAt = frames.value("time", 0.0f);
  }

  ASSERT_GE(decidedAt, 0) << "nobody won";
  EXPECT_LE(decidedAt, kFightSeconds);
  const Fighter& player = fighters[kPlayer];
  EXPECT_FALSE(player.seenKnockedOut) << "the player lost";
  EXPECT_GT(player.health, 0);
  for (const auto& [path, f] : fighters) {
    EXPECT_TRUE(path == kPlayer || f.seenKnockedOut) << path << " is still up with " << f.health;
  }
}

}  // namespace
}  // namespace klonkaro
