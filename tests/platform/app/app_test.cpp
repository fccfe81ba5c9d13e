#include "platform/app/app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "platform/audio/audio_service.h"
#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_service.h"
#include "platform/store/prefs.h"

namespace klonkaro {
namespace {

using testing::Headless;
using testing::ScratchDir;

TEST(AppTest, SeedAndDeveloperFlagComeFromTheOptions) {
  ScratchDir data;
  AppOptions options = Headless(data.path());
  options.seed = 99;
  options.dev = true;
  float first;
  {
    App app(options);
    EXPECT_TRUE(App::dev());
    first = Random::value();
  }
  options.dev = false;
  App again(options);
  EXPECT_FALSE(App::dev());
  EXPECT_EQ(Random::value(), first);
}

// Missing content is an error naming what is missing, not a silent empty game.
TEST(AppTest, MissingContentIsAnErrorNamingIt) {
  ScratchDir scratch;
  // A scene alone, then with the input too.
  const std::string bare = scratch.path() + "/bare", partial = scratch.path() + "/partial";
  for (const std::string& folder : {bare, partial}) {
    std::filesystem::create_directories(folder + "/scenes");
    std::ofstream(folder + "/scenes/Game.json") << R"({"objects": []})";
  }
  std::ofstream(partial + "/input.json") << R"({"axes": []})";
  struct Case {
    std::string assets, scene, error;
  };
  const Case cases[] = {
      {scratch.path() + "/nowhere", "Game", "no assets folder \"" + scratch.path() + "/nowhere\""},
      {KLONKARO_TEST_DATA "/app", "NotWrittenYet",
       "scenes/NotWrittenYet.json: missing from the assets folder"},
      {bare, "Game", "input.json: missing from the assets folder \"" + bare + "\""},
      {partial, "Game", "sounds.json: missing from the assets folder \"" + partial + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    AppOptions options = Headless(scratch.path() + "/data", c.scene);
    options.assets = c.assets;
    App app(options);
    try {
      app.LoadStartScene();
      ADD_FAILURE() << "started";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// The store lives in the data folder (made when missing), so a second run finds what the first saved.
TEST(AppTest, SavedProgressOutlivesTheRun) {
  ScratchDir scratch;
  std::string data = scratch.path() + "/not/yet";
  {
    App app(Headless(data));
    Prefs::store().SetInt("level", 4);
  }
#ifndef __EMSCRIPTEN__
  EXPECT_TRUE(std::filesystem::exists(data + "/store.json"));  // the browser keeps it in local storage
#endif
  App again(Headless(data));
  EXPECT_EQ(Prefs::store().GetInt("level"), 4);
  Prefs::store().SetInt("level", 5);
  EXPECT_TRUE(Prefs::store().Save()) << "the first run left the data folder to the next";
}

// Frames faster than the physics rate draw a moving body between its last two steps.
TEST(AppTest, MovingBodiesAreDrawnBetweenSteps) {
  ScratchDir data;
  App app(Headless(data.path()));
  World& world = app.world();
  auto& go = world.CreateObject("Ball");
  auto& body = go.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({6, 0, 0});                        // 0.1 a step at 60 steps a second
  for (int i = 0; i < 5; ++i) world.Tick(1.0 / 120);  // half a step past the second step
  auto& render = world.Service<RenderService>();
  float drawn = render.DrawPosition(go.transform()).x;
  float stepped = go.transform().position().x;
  EXPECT_LT(drawn, stepped);
  EXPECT_GT(drawn, stepped - 0.1f);
}

TEST(AppTest, HeadlessRunsOpenNoSoundDevice) {
  ScratchDir data;
  App app(Headless(data.path()));
  EXPECT_FALSE(app.world().Service<AudioService>().deviceOpen());
}

}  // namespace
}  // namespace klonkaro
