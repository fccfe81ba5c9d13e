// The stage arena played by the autopilot: it clears a stage, then the player walks right into the
// open border, and the next stage loads; three in a row, the HUD counting 1, 2, 3 and on to 4.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

class StageRun {
 public:
  explicit StageRun(const std::string& dataDir)
      : game_(dataDir, {"--scene", "StageArena", "--size", "1280x720", "--seed", "5"}) {}

  json Send(const json& command) {
    json answer = game_.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  std::string Stage() {
    return Send({{"cmd", "get"}, {"path", "HUD/Progress/Label"}, {"component", "Text"}, {"field", "text"}})
        .value("value", "");
  }
  bool ExitOpen() {
    return Send({{"cmd", "get"}, {"path", "Arena"}, {"component", "StageArena"}, {"field", "done"}})
        .value("value", false);
  }
  // Game time passes slowly during the slow motion of every punch: polls count real time.
  bool PollUntil(double seconds, const std::function<bool()>& met) {
    for (double t = 0; t < seconds; t += 0.25) {
      if (met()) return true;
      Seconds(0.25);
    }
    return met();
  }
  void Autopilot(bool on) { Send({{"cmd", "autopilot"}, {"on", on}}); }
  void Key(const char* key, bool down) { Send({{"cmd", "key"}, {"key", key}, {"down", down}}); }

 private:
  HarnessSession game_;
};

TEST(StageArenaScenario, AutopilotClearsThreeStagesInARowAndTheHudCountsThem) {
  TempDir dir;
  StageRun run(dir.path());
  run.Send({{"cmd", "frames"}, {"n", 2}});
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_EQ(run.Stage(), "STAGE " + std::to_string(stage));
    run.Autopilot(true);
    ASSERT_TRUE(run.PollUntil(90, [&] { return run.ExitOpen(); })) << "the enemies still stand";
    run.Autopilot(false);
    run.Key("D", true);
    const std::string next = "STAGE " + std::to_string(stage + 1);
    EXPECT_TRUE(run.PollUntil(15, [&] { return run.Stage() == next; })) << "the border did not lead on";
    run.Key("D", false);
    run.Send({{"cmd", "frames"}, {"n", 2}});
  }
  EXPECT_EQ(run.Stage(), "STAGE 4");
}

}  // namespace
}  // namespace klonkaro
