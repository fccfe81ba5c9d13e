/*
 * Passes argument lists to AppOptions::Parse, which gives back either a full set of options or
 * nothing and a message in the error string. The tests cover a line with every option, an empty
 * line, and a table of lines that must be refused.
 */
#include "platform/app/app_options.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

// The value "-" after --script is taken as a value although it starts with a dash. The insets
// leave a usable screen: 141 + 102 is well below the height of 2340.
TEST(AppOptionsTest, ReadsEveryOption) {
  std::string error;
  auto o = AppOptions::Parse(
      {"--headless", "--script", "-",     "--data-dir", "d",         "--seed",   "42",         "--dev",
       "--phone",    "--scene",  "Lobby", "--frames",   "10",        "--fps",    "60",         "--screenshot",
       "s.png",      "--assets", "a",     "--size",     "1080x2340", "--insets", "141,0,102,0"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "-");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->dev);
  EXPECT_TRUE(o->phone);
  EXPECT_EQ(o->scene, "Lobby");
  EXPECT_EQ(o->frames, 10u);
  EXPECT_EQ(o->fps, 60);
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->assets, "a");
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2340);
  EXPECT_EQ(o->insets, (std::array<int, 4>{141, 0, 102, 0}));
}

// An empty command line is valid. Seed and frames stay unset rather than 0, so the program can
// tell "not given" from a given number.
TEST(AppOptionsTest, DefaultsToTheGameSceneInAWindow) {
  std::string error;
  auto o = AppOptions::Parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->scene, "Game");
  EXPECT_EQ(o->fps, 120);
  EXPECT_FALSE(o->seed);
  EXPECT_FALSE(o->frames);
}

TEST(AppOptionsTest, RefusesWrongCommandLines) {
  // The error is a fragment looked up inside the message, so the full message may say more around
  // it.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Most rows include --headless, so that the fault named in the row is the one reported and not
  // the rule that some options work only with it. In the last row the insets take 400 + 444 = 844,
  // the whole height, which leaves 0 rows. "inf" reads as a number but is still refused as a rate.
  const Case cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--headless", "--seed"}, "--seed needs a value"},
      {{"--headless", "--seed", "-3"}, "--seed needs a whole number"},
      {{"--headless", "--frames", "1.5"}, "--frames needs a whole number"},
      {{"--headless", "--fps", "0"}, "--fps needs a positive number"},
      {{"--headless", "--fps", "inf"}, "--fps needs a positive number"},
      {{"--headless", "--scene", ""}, "--scene needs a value"},
      {{"--headless", "--scene", "../templates/Player"}, "--scene needs a scene name"},
      {{"--headless", "--scene", "../../x"}, "--scene needs a scene name"},
      {{"--headless", "--scene", "Game.json"}, "--scene needs a scene name"},
      {{"--script", "x.jsonl"}, "--script and --fps work with --headless only"},
      {{"--size", "1080"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "1280x-720"}, "--size needs WIDTHxHEIGHT"},
      {{"--insets", "47,0,34,0"}, "--insets works with --headless only"},
      {{"--headless", "--insets", "47,0,34"}, "--insets needs TOP,RIGHT,BOTTOM,LEFT"},
      {{"--headless", "--insets", "47,0,34,0,1"}, "--insets needs TOP,RIGHT,BOTTOM,LEFT"},
      {{"--headless", "--insets", "47,,34,0"}, "--insets needs TOP,RIGHT,BOTTOM,LEFT"},
      {{"--headless", "--size", "390x844", "--insets", "400,0,444,0"}, "--insets leave no screen"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(c.args, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace klonkaro
