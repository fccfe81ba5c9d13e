/*
 * Feeds JSON command lines to a headless app and checks the JSON answers, along with the object
 * paths that commands use to name their targets. Many tests hand a whole script to RunScript and
 * index the parsed answers, which come back in command order. Tests that look at services between
 * commands build an App, put a Harness on its world and call Execute themselves; input sent that
 * way is read after RunFrames has run a frame. The scratch folder is declared before the App, so
 * it is destroyed after it.
 */
#include "platform/app/harness.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/app/autopilot.h"
#include "platform/engine/reflect_context.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/png_codec.h"
#include "platform/store/prefs.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::Answers;
using testing::Headless;
using testing::RunScript;
using testing::ScratchDir;

TEST(HarnessTest, EmptySceneDumpsNothingAndQuitEndsTheRun) {
  ScratchDir data;
  auto answers = RunScript(Headless(data.path(), "Empty"),
                           "{\"cmd\":\"dump\"}\n"
                           "\n"
                           "{\"cmd\":\"quit\"}\n"
                           "{\"cmd\":\"dump\"}\n");
  // Four lines go in and two answers come out: the blank line gets none, and the dump after quit
  // is not run.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"scene":"Empty","roots":[]})"));
  EXPECT_EQ(answers[1], json::parse(R"({"ok":true})"));
}

TEST(HarnessTest, DumpShowsTheTreeWithActiveFlagsAndComponents) {
  ScratchDir data;
  auto answers = RunScript(Headless(data.path()), "{\"cmd\":\"dump\"}\n");
  ASSERT_EQ(answers.size(), 1u);
  const json& roots = answers[0]["roots"];
  // The size must be asserted before indexing: roots is a const json, whose operator[] does not
  // check the index or add missing keys.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(answers[0]["scene"], "Tiny");
  EXPECT_EQ(roots[1]["name"], "Other");
  const json& kids = roots[0]["children"];
  ASSERT_EQ(kids.size(), 3u);
  // Comparing the whole array also fixes the order, Transform first, and shows that a dump lists
  // only component types. Field values come from "get".
  EXPECT_EQ(kids[0]["components"], json::parse(R"([{"type":"Transform"},{"type":"Camera"}])"));
  // An inactive object stays in the dump and is marked, not left out.
  EXPECT_EQ(kids[2]["active"], false);
  EXPECT_FALSE(kids[0].contains("fields"));
}

// Every bad line gets its own error answer, and the commands after it still run.
TEST(HarnessTest, ErrorsAreAnsweredAndTheRunGoesOn) {
  struct Case {
    const char* line;
    const char* error;  // a part of the message
  };
  // Several rows sit at numeric edges. 18446744073709551615 is 2^64 - 1, which still parses as an
  // unsigned integer, so it is turned down as too long and not as a malformed number; 1e300 is
  // likewise a finite, non-negative double. Index -2147483648 is the smallest 32-bit int, whose
  // negation does not fit in an int, and it must end in the same "no object" answer as -1. On
  // Linux /dev/full can be opened but refuses the data, so that row covers a failure while
  // writing.
  const Case cases[] = {
      {"this is not json", "not a JSON line"},
      {"[1, 2]", "a command is a JSON object"},
      {R"({"n": 3})", "\"cmd\" is missing"},
      {R"({"cmd": "fly"})", "unknown command \"fly\""},
      {R"({"cmd": "frames", "n": -1})", "\"n\" must be a whole number"},
      {R"({"cmd": "frames", "n": "ten"})", "\"n\" must be a whole number"},
      {R"({"cmd": "seconds", "t": -2})", "\"t\" must be 0 or more"},
      {R"({"cmd": "frames", "n": 18446744073709551615})", "\"n\" is too long"},
      {R"({"cmd": "seconds", "t": 1e300})", "\"t\" is too long"},
      {R"({"cmd": "get", "path": "Root[-2147483648]", "component": "Camera"})",
       "no object at \"Root[-2147483648]\""},
      {R"({"cmd": "get", "path": "Root/Eye[-1]", "component": "Camera"})", "no object at \"Root/Eye[-1]\""},
      {R"({"cmd": "get", "path": "Root/Nobody", "component": "Camera"})", "no object at \"Root/Nobody\""},
      {R"({"cmd": "get", "path": "Other", "component": "Camera"})", "\"Other\" has no Camera"},
      {R"({"cmd": "get", "path": "Root/Eye", "component": "Camera", "field": "zoom"})",
       "Camera has no field \"zoom\""},
      {R"({"cmd": "find", "component": "Kamera"})", "unknown component \"Kamera\""},
      {R"({"cmd": "key", "key": "NoSuchKey", "down": true})", "unknown key \"NoSuchKey\""},
      {R"({"cmd": "pad", "index": 8, "button": "a", "down": true})", "\"index\" must be a pad slot"},
      {R"({"cmd": "pad", "index": 0, "button": "paddle", "down": true})", "unknown pad button \"paddle\""},
      {R"({"cmd": "pad", "index": 0, "stick": "middle", "x": 0, "y": 0})",
       "\"stick\" must be \"left\" or \"right\""},
      {R"({"cmd": "touch", "id": 1, "x": 5, "y": 5, "phase": "hover"})", "\"phase\" must be"},
      {R"({"cmd": "tap", "path": "Nowhere"})", "no object at \"Nowhere\""},
      {R"({"cmd": "screenshot"})", "\"file\" is missing"},
      {R"({"cmd": "screenshot", "file": "/dev/full"})", "cannot write \"/dev/full\""},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  // A valid command goes last to show that the run survived every bad line before it.
  script += "{\"cmd\":\"frames\",\"n\":1}\n";
  ScratchDir data;
  auto answers = RunScript(Headless(data.path()), script);
  // One answer per line keeps answers[i] paired with cases[i]; a skipped or doubled answer would
  // shift all later comparisons, so this check has to stop the test.
  ASSERT_EQ(answers.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(answers[i]["ok"], false);
    EXPECT_NE(answers[i]["error"].get<std::string>().find(cases[i].error), std::string::npos) << answers[i];
  }
  EXPECT_EQ(answers.back()["ok"], true);
  // The count is exactly 1, so the refused "frames" and "seconds" commands ran no frames before
  // they failed.
  EXPECT_EQ(answers.back()["frame"], 1);
}

// Bad content met while playing (a scene the game loads) is one line in the log, and play goes back
// to the start scene rather than on with a half-built one.
TEST(HarnessTest, BadContentWhilePlayingIsLoggedAndPlayGoesBackToTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"Broken",
       "scenes/Broken.json: object \"Root/Eye\": field \"Camera.orthographicSize\": expected a number"},
      {"Overflow",
       "scenes/Overflow.json: object \"Root/Eye\": field \"Camera.orthographicSize\": number out of range"},
  };
  for (auto& [scene, line] : cases) {
    SCOPED_TRACE(scene);
    ScratchDir data;
    App app(Headless(data.path()));
    Harness harness(app.world(), 120);
    // The start scene goes in first, then the bad one is requested on top of it. This is the scene
    // that play must return to.
    app.LoadStartScene();
    app.world().LoadScene(scene);
    // One frame is enough for the failed load to be over: the dump after it already sees the start
    // scene again, and the log holds the error.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"dump\"}\n{\"cmd\":\"log\"}\n");
    std::ostringstream out;
    harness.Run(in, out);
    auto answers = Answers(out.str());
    ASSERT_EQ(answers.size(), 3u);
    // The failed load does not fail the "frames" command; it shows up only in the log.
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["scene"], "Tiny");
    EXPECT_EQ(answers[1]["roots"].size(), 2u);
    ASSERT_EQ(answers[2]["lines"].size(), 1u) << answers[2];
    EXPECT_EQ(answers[2]["lines"][0]["level"], "error");
    // The whole text is compared: the content error with file, object and field, then a suffix
    // naming the scene that play returned to.
    EXPECT_EQ(answers[2]["lines"][0]["text"], std::string(line) + " (back to \"Tiny\")");
  }
}

TEST(HarnessTest, GetReadsReflectedFieldsAndTheTransform) {
  ScratchDir data;
  auto answers =
      RunScript(Headless(data.path()),
                R"({"cmd":"get","path":"Root/Eye","component":"Camera","field":"orthographicSize"})"
                "\n"
                R"({"cmd":"get","path":"Root/Eye","component":"Camera"})"
                "\n"
                R"({"cmd":"get","path":"Root/Eye","component":"Transform","field":"localPosition"})"
                "\n"
                R"({"cmd":"get","path":"Root/Item[1]","component":"Camera","field":"orthographicSize"})"
                "\n"
                R"({"cmd":"get","path":"Root/Eye"})"
                "\n");
  // The shape of the answer follows how much the command names: component and field give "value",
  // a component alone gives all its "fields", and a bare path gives the whole "object" with its
  // components.
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"value":7.0})"));
  EXPECT_EQ(answers[1]["fields"]["orthographicSize"], 7.0);
  ASSERT_TRUE(answers[1]["fields"].contains("backgroundColor"));
  EXPECT_EQ(answers[2]["value"], json::parse("[1.0, 2.0, 3.0]"));
  // Indexes count from 0, so Item[1] is the second Item. It is inactive, as the find test below
  // shows, and "get" reads it all the same.
  EXPECT_EQ(answers[3]["value"], 2.0);
  // Index 1 is the Camera because the Transform takes index 0.
  EXPECT_EQ(answers[4]["object"]["components"][1]["fields"]["orthographicSize"], 7.0);
}

TEST(HarnessTest, FindGivesPathsThatGetTakesBack) {
  ScratchDir data;
  auto answers = RunScript(Headless(data.path()), R"({"cmd":"find","component":"Camera"})"
                                                  "\n"
                                                  R"({"cmd":"find","component":"Camera","inactive":true})"
                                                  "\n"
                                                  R"({"cmd":"find","component":"SpriteRenderer"})"
                                                  "\n");
  ASSERT_EQ(answers.size(), 3u);
  // Without "inactive" the search leaves out objects that are not active.
  EXPECT_EQ(answers[0]["paths"], json::parse(R"(["Root/Eye"])"));
  // The [1] is the object's place among siblings of the same name, not among the matches: the
  // first Item has no Camera and so is not listed.
  EXPECT_EQ(answers[1]["paths"], json::parse(R"(["Root/Eye", "Root/Item[1]"])"));
  // A known component that no object has gives an empty list, whereas an unknown component name is
  // an error.
  EXPECT_EQ(answers[2]["paths"], json::array());
}

TEST(HarnessTest, PathOfCountsEqualNamesAmongSiblingsAndRoots) {
  ScratchDir data;
  App app(Headless(data.path()));
  World& world = app.world();
  GameObject& first = world.CreateObject("Twin");
  GameObject& second = world.CreateObject("Twin");
  GameObject& child = world.CreateObject("Leaf", &second.transform());
  // This middle Leaf is never checked itself; it takes index 1, so that the next one becomes
  // Leaf[2].
  world.CreateObject("Leaf", &second.transform());
  GameObject& third = world.CreateObject("Leaf", &second.transform());
  // The first of several equal names gets no index, even though a second Twin exists. Only later
  // ones are numbered, starting from [1].
  EXPECT_EQ(Harness::PathOf(first), "Twin");
  EXPECT_EQ(Harness::PathOf(child), "Twin[1]/Leaf");
  EXPECT_EQ(Harness::PathOf(third), "Twin[1]/Leaf[2]");
  // World::Find reads the same notation that PathOf writes, indexes included.
  EXPECT_EQ(world.Find(Harness::PathOf(third)), &third);
}

TEST(HarnessTest, EveryPathFindReturnsResolvesWhereNamesHoldASlash) {
  ScratchDir data;
  App app(Headless(data.path()));
  World& world = app.world();
  // A decoy: a resolver that cut the path at its first slash would step into this childless object
  // and miss the root named "levels/Level01".
  world.CreateObject("levels");
  GameObject& level = world.CreateObject("levels/Level01");  // named after its resource
  GameObject& player = world.CreateObject("Player", &level.transform());
  GameObject& body = world.CreateObject("Body", &player.transform());
  // A second root with the same slashed name makes the index and the slash meet: its path is
  // "levels/Level01[1]", and its child's is "levels/Level01[1]/Body".
  GameObject& twin = world.CreateObject("levels/Level01");
  GameObject& twinBody = world.CreateObject("Body", &twin.transform());
  // Checks the round trip for each object: resolving its path must give back the very same object,
  // not just one with an equal name.
  for (GameObject* go : {&level, &player, &body, &twin, &twinBody})
    EXPECT_EQ(Harness::Resolve(world, Harness::PathOf(*go)), go) << Harness::PathOf(*go);
  EXPECT_EQ(Harness::PathOf(body), "levels/Level01/Player/Body");
  // The path matches down to Player and then fails. The result must be null, not the deepest
  // object reached.
  EXPECT_EQ(Harness::Resolve(world, "levels/Level01/Player/Nobody"), nullptr);
}

TEST(HarnessTest, FramesAndSecondsAdvanceTheFrameCountOnTheHarnessClock) {
  ScratchDir data;
  AppOptions options = Headless(data.path());
  // The expected counts below rest on this rate: 3 frames, then 0.5 s * 60 = 30 more, makes 33.
  options.fps = 60;
  std::istringstream in(R"({"cmd":"frames","n":3})"
                        "\n"
                        R"({"cmd":"seconds","t":0.5})"
                        "\n"
                        R"({"cmd":"frames","n":0})"
                        "\n");
  std::ostringstream out;
  App app(options);
  ASSERT_EQ(app.RunHeadless(&in, out), 0);
  auto answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0]["frame"], 3);
  EXPECT_EQ(answers[1]["frame"], 33);
  // Zero frames is a valid request that is answered with the count unchanged.
  EXPECT_EQ(answers[2]["frame"], 33);
  EXPECT_EQ(Time::frameCount(), 33u);
  // Time follows from the frame count and not from the wall clock: 33 / 60 = 0.55 s, however fast
  // the test runs.
  EXPECT_NEAR(answers[2]["realTime"].get<double>(), 33 / 60.0, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 33 / 60.0, 1e-5);
}

TEST(HarnessTest, LogGivesTheLinesSinceTheLastCall) {
  ScratchDir data;
  auto answers =
      RunScript(Headless(data.path()),
                "{\"cmd\":\"screenshot\",\"file\":\"/dev/full\"}\n{\"cmd\":\"log\"}\n{\"cmd\":\"log\"}\n");
  ASSERT_EQ(answers.size(), 3u);
  // The failed screenshot is written to the log as well as answered. The first "log" hands that
  // line over and the second finds nothing left.
  ASSERT_EQ(answers[1]["lines"].size(), 1u);
  EXPECT_EQ(answers[1]["lines"][0]["level"], "error");
  EXPECT_NE(answers[1]["lines"][0]["text"].get<std::string>().find("/dev/full"), std::string::npos);
  EXPECT_EQ(answers[2]["lines"], json::array());
}

TEST(HarnessTest, InputCommandsReachTheInputLayer) {
  ScratchDir data;
  App app(Headless(data.path()));
  Harness harness(app.world(), 120);
  InputService& input = app.world().Service<InputService>();
  EXPECT_EQ(harness.Execute(R"({"cmd":"key","key":"W","down":true})")["ok"], true);
  EXPECT_EQ(harness.Execute(R"({"cmd":"pad","index":2,"stick":"left","x":0.5,"y":-1})")["ok"], true);
  EXPECT_EQ(harness.Execute(R"({"cmd":"pad","index":2,"button":"rightshoulder","down":true})")["ok"], true);
  EXPECT_EQ(harness.Execute(R"({"cmd":"pad","index":2,"trigger":"right","value":0.9})")["ok"], true);
  EXPECT_EQ(harness.Execute(R"({"cmd":"touch","id":4,"x":100,"y":50,"phase":"down"})")["ok"], true);
  // The commands above only send input. Running a frame makes it readable through the services,
  // including the down edges that GetKeyDown and GetButtonDown report.
  harness.RunFrames(1);
  EXPECT_TRUE(input.keyboard().GetKeyDown(KeyCode::W));
  EXPECT_EQ(input.gamepads().GetStick(2, GamepadStick::Left), Vector2(0.5f, -1));
  // The command uses SDL's button name, "rightshoulder", for what the enum calls RightBumper.
  EXPECT_TRUE(input.gamepads().GetButtonDown(2, GamepadButton::RightBumper));
  EXPECT_GT(input.gamepads().GetTrigger(2, GamepadTrigger::Right), 0.5f);
  ASSERT_EQ(input.touches().touchCount(), 1);
  // GetTouch takes a position in the list of current touches, not the id: the touch sent with id 4
  // is at 0. Its coordinates arrive as sent.
  EXPECT_EQ(input.touches().GetTouch(0).position, Vector2(100, 50));

  // The release needs a frame of its own, since GetKeyUp reports the change from held to released.
  harness.Execute(R"({"cmd":"key","key":"W","down":false})");
  harness.RunFrames(1);
  EXPECT_TRUE(input.keyboard().GetKeyUp(KeyCode::W));
}

TEST(HarnessTest, StoreListsEveryKeyWithItsValue) {
  ScratchDir data;
  App app(Headless(data.path()));
  Harness harness(app.world(), 120);
  // With nothing stored, "values" is an empty object, not null or missing.
  EXPECT_EQ(harness.Execute(R"({"cmd":"store"})"), json::parse(R"({"ok":true,"values":{}})"));
  Prefs::store().SetInt("coins", 120);
  Prefs::store().SetFloat("volume", 0.5f);
  Prefs::store().SetString("name", "Ann");
  // Each value keeps its JSON type. 0.5 has an exact float form, so plain equality holds, and the
  // order of the keys does not matter to the comparison.
  EXPECT_EQ(harness.Execute(R"({"cmd":"store"})"),
            json::parse(R"({"ok":true,"values":{"coins":120,"volume":0.5,"name":"Ann"}})"));
}

TEST(HarnessTest, AutopilotAnswersNotAvailableUntilTheGameInstallsOne) {
  ScratchDir data;
  App app(Headless(data.path()));
  Harness harness(app.world(), 120);
  EXPECT_EQ(harness.Execute(R"({"cmd":"autopilot","on":true})"),
            json::parse(R"({"ok":false,"error":"not available yet"})"));
  std::vector<bool> calls;
  // The callback holds a reference to the local vector and is installed through a static call that
  // outlives this scope. It must be taken out again before the vector is destroyed, which the
  // Install(nullptr) below does.
  Autopilot::Install([&](bool on) { calls.push_back(on); });
  EXPECT_EQ(harness.Execute(R"({"cmd":"autopilot","on":true})")["ok"], true);
  EXPECT_EQ(harness.Execute(R"({"cmd":"autopilot","on":false})")["ok"], true);
  Autopilot::Install(nullptr);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST(HarnessTest, TapPressesThroughTheUiHitTest) {
  ScratchDir data;
  auto answers = RunScript(Headless(data.path(), "Menu"),
                           R"({"cmd":"tap","path":"Menu/Sound"})"
                           "\n"
                           R"({"cmd":"frames","n":1})"
                           "\n"
                           R"({"cmd":"get","path":"Menu/Sound","component":"Toggle","field":"isOn"})"
                           "\n"
                           R"({"cmd":"tap","path":"Menu/Hidden"})"
                           "\n");
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], json::parse(R"({"ok":true})"));
  // The toggle is read one frame after the tap and has gone from off to on.
  EXPECT_EQ(answers[2]["value"], true);
  EXPECT_EQ(answers[3]["ok"], false);
  // Menu/Hidden exists but is inactive, so the tap fails for not reaching it, which is a different
  // error from the "no object at" that an unknown path gives.
  EXPECT_NE(answers[3]["error"].get<std::string>().find("did not reach \"Menu/Hidden\""), std::string::npos);
}

// A touch at the centre of the box "rect" gives lands on the object, as a page's click would.
TEST(HarnessTest, RectGivesTheScreenBoxThatTheHitTestUses) {
  ScratchDir data;
  auto answers = RunScript(Headless(data.path(), "Menu"), R"({"cmd":"frames","n":1})"
                                                          "\n"
                                                          R"({"cmd":"rect","path":"Menu/Sound"})"
                                                          "\n");
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[1]["ok"], true) << answers[1];
  // The box is x, y, width and height, in the same pixels that the touch command takes.
  auto box = answers[1]["rect"].get<std::vector<float>>();
  auto screen = answers[1]["screen"].get<std::vector<float>>();
  ASSERT_EQ(box.size(), 4u);
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_NEAR(box[0] + box[2] / 2, screen[0] / 2, 1) << "centred";
  EXPECT_NEAR(box[1] + box[3] / 2, screen[1] / 2, 1);
  // Only the ratio is compared, 200 / 80 = 2.5, because a canvas scale would change both sides
  // alike and cancel out.
  EXPECT_NEAR(box[2] / box[3], 200.0f / 80.0f, 0.05f) << "the 200 x 80 button";

  // Gives the middle of a JSON object, such as 640.000000,"y":360.000000, which the next helper
  // wraps into a full touch command. The "x" key comes from there.
  auto centre = [&](float x, float y) { return std::to_string(x) + R"(,"y":)" + std::to_string(y); };
  auto at = [&](float x, float y, const char* phase) {
    return R"({"cmd":"touch","id":1,"x":)" + centre(x, y) + R"(,"phase":")" + phase + "\"}\n";
  };
  float cx = box[0] + box[2] / 2, cy = box[1] + box[3] / 2;
  // Each probe runs a fresh app, so the toggle starts off and one click can only turn it on. A
  // frame runs between down and up, so press and release land in separate frames.
  auto toggled = [&](float x, float y) {
    auto run = RunScript(
        Headless(data.path(), "Menu"),
        std::string(R"({"cmd":"frames","n":1})") + "\n" + at(x, y, "down") + R"({"cmd":"frames","n":1})" +
            "\n" + at(x, y, "up") + R"({"cmd":"frames","n":1})" + "\n" +
            R"({"cmd":"get","path":"Menu/Sound","component":"Toggle","field":"isOn"})" + "\n");
    return run.back()["value"].get<bool>();
  };
  EXPECT_TRUE(toggled(cx, cy));
  // Five pixels past the right edge, at the same height, must miss; together with the hit above
  // this ties the box to the hit test.
  EXPECT_FALSE(toggled(box[0] + box[2] + 5, cy)) << "just right of the box";

  auto errors = RunScript(Headless(data.path(), "Menu"), R"({"cmd":"rect","path":"Menu/Hidden"})"
                                                         "\n"
                                                         R"({"cmd":"rect","path":"Menu"})"
                                                         "\n"
                                                         R"({"cmd":"rect","path":"Nowhere"})"
                                                         "\n");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], json::parse(R"({"ok":false,"error":"\"Menu/Hidden\" is inactive"})"));
  EXPECT_EQ(errors[1]["ok"], true) << "the canvas itself has a box";
  EXPECT_EQ(errors[2], json::parse(R"({"ok":false,"error":"no object at \"Nowhere\""})"));
}

// The camera's background fills the software-rendered shot.
TEST(HarnessTest, ScreenshotDrawsTheSceneInSoftware) {
  ScratchDir data;
  std::string file = data.path() + "/shot.png";
  auto answers = RunScript(Headless(data.path()),
                           "{\"cmd\":\"frames\",\"n\":1}\n"
                           "{\"cmd\":\"screenshot\",\"file\":\"" +
                               file + "\"}\n");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1]["ok"], true) << answers[1];
  std::optional<Image> image = PngCodec::Load(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  // (640, 360) is the middle of the 1280 x 720 shot. The three expected channel values all differ,
  // so swapped channels would show up here.
  const uint8_t* centre = image->texel(640, 360);
  EXPECT_EQ(centre[0], 0x33);
  EXPECT_EQ(centre[1], 0x66);
  EXPECT_EQ(centre[2], 0x99);
}

TEST(HarnessTest, FramesOptionRunsThenWritesTheScreenshot) {
  ScratchDir data;
  AppOptions options = Headless(data.path());
  options.frames = 5;
  options.screenshot = data.path() + "/after.png";
  std::ostringstream out;
  App app(options);
  // With a null input there are no commands to read, so options.frames alone sets the length of
  // the run, and nothing is written as an answer.
  EXPECT_EQ(app.RunHeadless(nullptr, out), 0);
  EXPECT_EQ(out.str(), "");
  // Exactly 5: taking the screenshot does not add a frame.
  EXPECT_EQ(Time::frameCount(), 5u);
  EXPECT_TRUE(PngCodec::Load(options.screenshot));
}

}  // namespace
}  // namespace klonkaro
