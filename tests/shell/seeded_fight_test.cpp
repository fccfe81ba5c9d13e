// The first level fought by the autopilot from one seed, in-process on the shipped content, steps
// every rigid body through the same poses, bit for bit, on the desktop and in the browser build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fighters/player_autopilot.h"
#include "platform/app/app.h"
#include "platform/app/autopilot.h"
#include "platform/app/harness.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/notifications/local_notifications.h"

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "klonkaro-fight-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

constexpr uint64_t kFnvOffset = 14695981039346656037ull;

// Folds into an FNV-1a hash each body's path and the bit patterns of its position and rotation,
// the bodies in path order (the physics world's own order is no promise).
void AddPoses(World& world, uint64_t& hash) {
  const PhysicsWorld& physics = world.Service<PhysicsWorld>();
  std::vector<std::pair<std::string, const Rigidbody*>> bodies;
  for (int i = 0; i < physics.bodyCount(); ++i)
    bodies.emplace_back(Harness::PathOf(physics.body(i).gameObject()), &physics.body(i));
  std::sort(bodies.begin(), bodies.end());
  auto add = [&](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
      hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  for (const auto& [path, body] : bodies) {
    add(path.data(), path.size() + 1);
    const Vector3 p = body->position();
    const Quaternion q = body->rotation();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    add(values, sizeof values);
  }
}

uint64_t PoseHash(World& world) {
  uint64_t hash = kFnvOffset;
  AddPoses(world, hash);
  return hash;
}

constexpr const char* kToTheFirstLevel[] = {
    R"({"cmd": "seconds", "t": 1.5})",
    R"({"cmd": "tap", "path": "CampaignUI/Loading/Continue"})",
    R"({"cmd": "key", "key": "D", "down": true})",
    R"({"cmd": "seconds", "t": 0.2})",
    R"({"cmd": "key", "key": "D", "down": false})",
    R"({"cmd": "seconds", "t": 2.5})",
    R"({"cmd": "tap", "path": "CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign"})",
    R"({"cmd": "frames", "n": 5})",
    R"({"cmd": "tap", "path": "CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue"})",
    R"({"cmd": "frames", "n": 5})",
    R"({"cmd": "autopilot", "on": true})",
};

// Node, which runs the browser build's tests, has no navigator for the page's notifications.
class NoNotifications final : public LocalNotifications {
  void Schedule(std::string_view, std::string_view, DateTime) override {}
};

class SeededFightTest : public ::testing::Test {
 protected:
  SeededFightTest() {
    PlayerAutopilot::Install();
    appNotifications = LocalNotifications::SetCurrent(&notifications);
  }
  ~SeededFightTest() override {
    LocalNotifications::SetCurrent(appNotifications);
    Autopilot::Install(nullptr);
  }

  // The boot, the road to the first level as a player taps it, then the autopilot.
  void ToTheFirstLevel() {
    for (const char* line : kToTheFirstLevel) {
      const Json answer = harness.Execute(line);
      ASSERT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    }
    ASSERT_NE(Harness::Resolve(app.world(), "levels/Level01/Player/Body"), nullptr);
  }

  static AppOptions Options(const std::string& dataDir) {
    AppOptions o;
    o.headless = true;
    o.assets = (fs::path(KLONKARO_TEST_DATA) / ".." / ".." / "assets").string();
    o.dataDir = dataDir;
    o.seed = 7;
    o.fps = 60;
    return o;
  }

  NoNotifications notifications;
  LocalNotifications* appNotifications;
  ScratchFolder data;
  App app{Options(data.path())};
  Harness harness{app.world(), 60};
};

// The level's one enemy falls within three seconds, and the player's fighter comes to rest where
// it would have anyway: a pose that drifted mid-fight can be gone by the end. So every step's poses
// go into the hash, not the last step's alone.
constexpr int kSteps = 600;  // ten seconds at the game's 60 steps a second
// A golden value both builds must reach: a fight that steps differently on one platform (its C
// library's rounding, its physics library's build, an order taken from heap addresses) fails here.
// Changed content or physics changes it too; take a new value only once both builds agree on it.
constexpr uint64_t kEveryBuildsPoses = 0x947fd2eed865c0d2;

TEST_F(SeededFightTest, TenSecondsOfTheFirstLevelStepTheSamePosesOnEveryBuild) {
  app.LoadStartScene();
  ToTheFirstLevel();
  if (HasFatalFailure()) return;
  const uint64_t start = PoseHash(app.world());
  uint64_t poses = kFnvOffset;
  for (int step = 0; step < kSteps; ++step) {
    harness.RunFrames(1);
    AddPoses(app.world(), poses);
  }
  EXPECT_NE(PoseHash(app.world()), start) << "the fight moved nothing";
  EXPECT_EQ(poses, kEveryBuildsPoses) << std::hex << poses;
}

}  // namespace
}  // namespace klonkaro
