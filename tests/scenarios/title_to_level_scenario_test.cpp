// The road of a campaign level from a fresh start, through real taps only: the loading screen, the
// hub title where the first movement brings in the menu and the ball, the campaign container, a
// won level and its result, the next level, then the menu and the way back to the hub.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

// Has no closing slash because this object is itself asked about; the two prefixes below end in
// one, so that a name can be appended directly.
const std::string kMenu = "CampaignUI/ModeMenu/Modes";
const std::string kContainers = kMenu + "/Safe/";
const std::string kResult = "CampaignUI/Result/Pane/";

json Tap(const std::string& path) {
  return {{"cmd", "tap"}, {"path", path}};
}
json Seconds(double t) {
  return {{"cmd", "seconds"}, {"t", t}};
}
json Frames(int n) {
  return {{"cmd", "frames"}, {"n", n}};
}
// Without a component the answer carries an "object" holding the active flag; TextOf names a
// component and a field and gets a "value" instead.
json Active(const std::string& path) {
  return {{"cmd", "get"}, {"path", path}};
}
json TextOf(const std::string& path) {
  return {{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}};
}
// Suits a check that something is absent: finding nothing still answers ok, with an empty list of
// paths.
json Find(const char* component) {
  return {{"cmd", "find"}, {"component", component}};
}
json Key(const char* key, bool down) {
  return {{"cmd", "key"}, {"key", key}, {"down", down}};
}

// The whole script is written before anything runs, so no step can react to an answer and each
// wait has to be long enough by itself. The answers are looked up afterwards by the index of their
// command.
TEST(TitleToLevelScenario, FromTheLoadingScreenThroughALevelAndBackToTheHub) {
  std::vector<json> script;
  auto step = [&](std::initializer_list<json> commands) {
    for (const json& c : commands) script.push_back(c);
  };
  // Commands and answers share one order: the four opening commands take 0 to 3, so the first two
  // questions get 4 and 5. The indices hold only while the script is appended to, never inserted
  // into.
  auto ask = [&](json command) {  // the index of its answer
    script.push_back(std::move(command));
    return script.size() - 1;
  };

  step({Seconds(1.5), Tap("CampaignUI/Loading/Continue"), Frames(5), Seconds(3)});
  const size_t menuBeforeMoving = ask(Active(kMenu)), ballBeforeMoving = ask(Find("GameBall"));
  // The 0.3 seconds between press and release are the movement itself; the 4 seconds after it give
  // the menu and the ball time to appear.
  step({Key("D", true), Seconds(0.3), Key("D", false), Seconds(4)});
  const size_t menuAfterMoving = ask(Active(kMenu)), ballAfterMoving = ask(Find("GameBall"));
  step({Tap(kContainers + "TitleContainer/Chooser/Cards/Campaign"), Frames(5),
        Tap(kContainers + "LevelsContainer/Levels/Continue"), Frames(5)});
  const size_t firstLevel = ask(Find("LevelStage"));
  // These 40 seconds must cover the fight and the way to the result, since the verdict is read
  // right after them without polling.
  step({{{"cmd", "autopilot"}, {"on", true}}, Seconds(40)});
  const size_t verdict = ask(TextOf(kResult + "Header/Bottom"));
  const size_t played = ask(Active(kResult + "Earnings/Played"));
  const size_t completed = ask(Active(kResult + "Earnings/Completed"));
  step({Tap(kResult + "Next"), Frames(5)});
  const size_t secondLevel = ask(Find("LevelStage"));
  step({Tap("CampaignUI/HUD/MenuButton"), Frames(5)});
  const size_t levelsContainer = ask(Active(kContainers + "LevelsContainer"));
  step({Tap(kContainers + "LevelsContainer/Back"), Frames(5)});
  const size_t hub = ask(Find("HubStage")), menuAtHub = ask(Active(kMenu)),
               levelAtHub = ask(Find("LevelStage"));

  TempDir dir;
  // The data directory is new, so no saved progress decides which level Continue opens.
  auto run = RunHarness(script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // There is one answer more than there are commands: 34 for the 33 sent here.
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  // A refused tap stops the test here and shows its place in the script, before the lookups below
  // read fields that a failed answer may lack.
  for (size_t i = 0; i < run.answers.size(); ++i)
    ASSERT_TRUE(run.answers[i].value("ok", false)) << i << ": " << run.answers[i].dump();
  auto active = [&](size_t i) { return run.answers[i]["object"].value("active", false); };
  auto paths = [&](size_t i) { return run.answers[i]["paths"]; };

  EXPECT_FALSE(active(menuBeforeMoving)) << "the first title's menu waits for the fighter to move";
  EXPECT_TRUE(paths(ballBeforeMoving).empty());
  EXPECT_TRUE(active(menuAfterMoving));
  EXPECT_EQ(paths(ballAfterMoving).size(), 1u);
  EXPECT_EQ(paths(firstLevel), json::array({"levels/Level01"}));
  EXPECT_EQ(run.answers[verdict]["value"], "COMPLETED");
  EXPECT_TRUE(active(played));
  EXPECT_TRUE(active(completed));
  EXPECT_EQ(paths(secondLevel), json::array({"levels/Level02"}));
  EXPECT_TRUE(active(levelsContainer)) << "the menu opens on the container the level came from";
  EXPECT_EQ(paths(hub).size(), 1u);
  EXPECT_TRUE(active(menuAtHub)) << "a later title shows the menu at once";
  EXPECT_TRUE(paths(levelAtHub).empty());
}

}  // namespace
}  // namespace klonkaro
