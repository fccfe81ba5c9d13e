// Every shipped scene, template and resource reads without a ContentError: unknown fields, bad
// references and numbers where an enum wants its name all fail here first. And every fighter it
// places starts where it can fight.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fighters/actor_body.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "presentation/camera_border.h"
#include "presentation/fight_framer.h"
#include "presentation/shadow_parent.h"
#include "presentation/stage_colorer.h"
#include "presentation/stage_floor_selector.h"
#include "presentation/trash_stage_selector.h"

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

fs::path Assets() {
  return fs::path(KLONKARO_TEST_DATA) / ".." / ".." / "assets";
}

std::vector<std::string> ShippedContent() {
  std::vector<std::string> names;
  for (const char* folder : {"scenes", "templates", "resources"})
    for (const auto& e : fs::recursive_directory_iterator(Assets() / folder))
      if (e.is_regular_file() && e.path().extension() == ".json")
        names.push_back(fs::relative(e.path(), Assets()).replace_extension().generic_string());
  return names;
}

TEST(ShippedContentTest, EverySceneTemplateAndResourceReads) {
  std::vector<std::string> names = ShippedContent();
  ASSERT_GT(names.size(), 10u);

  World world;
  Content& content = world.Service<Content>();
  content.SetAssetsFolder(Assets().string());
  for (const std::string& name : names) {
    try {
      content.Template(name);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Bodies are held at their starting height, and the walls and hands meet them only at y = 0; the
// walls are framed for the narrowest screen the arena is drawn for (4:3; a portrait screen is
// turned to landscape). A fighter elsewhere can never be reached, and a level with one can never
// be won.
TEST(ShippedContentTest, EveryFighterStartsOnThePlaneInsideTheWalls) {
  constexpr float kMargin = 1.0f;  // half a wall's thickness and a body's radius
  int fighters = 0;
  for (const std::string& name : ShippedContent()) {
    SCOPED_TRACE(name);
    World world;
    world.Service<RenderService>().SetScreenSize(1024, 768);
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(Assets().string());
    const std::string scenes = "scenes/";
    if (name.rfind(scenes, 0) == 0) {
      content.InstantiateScene(name.substr(scenes.size()));
    } else {
      world.Instantiate(content.Template(name));
    }
    world.Tick(1.0 / 60);

    std::vector<CameraBorder*> borders = world.FindObjectsOfType<CameraBorder>();
    ASSERT_LE(borders.size(), 1u);
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) {
      ++fighters;
      const std::string fighter = body->gameObject().path();
      Vector3 p = body->transform().position();
      EXPECT_NEAR(p.y, 0, 1e-4f) << fighter << " is off the plane";
      if (borders.empty()) continue;
      const CameraBorder& walls = *borders[0];
      EXPECT_GT(p.x, walls.leftBorder->position().x + kMargin) << fighter << " is beyond the left wall";
      EXPECT_LT(p.x, walls.rightBorder->position().x - kMargin) << fighter << " is beyond the right wall";
      EXPECT_GT(p.z, walls.downBorder->position().z + kMargin) << fighter << " is beyond the bottom wall";
      EXPECT_LT(p.z, walls.topBorder->position().z - kMargin) << fighter << " is beyond the top wall";
    }
  }
  EXPECT_GT(fighters, 48);
}

// Every place a fight happens is dressed: one background and set of colours, one floor pattern
// drawn from the kept variant, props with shadows, and a view that frames the fight. The arena and
// each survival world are told from every other stage by a background of their own.
TEST(ShippedContentTest, EveryStageIsDressedAndTheArenaAndSurvivalWorldsLookTheirOwn) {
  std::vector<std::pair<std::string, Color>> backgrounds;  // each stage's camera colour
  for (const std::string& name : ShippedContent()) {
    const bool own = name == "templates/ArenaStage" || name.rfind("templates/survival/World", 0) == 0;
    if (!own && name.rfind("resources/levels/Level", 0) != 0) continue;
    SCOPED_TRACE(name);
    World world;
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(Assets().string());
    world.Instantiate(content.Template(name));
    world.Tick(1.0 / 60);
    std::vector<StageColorer*> colorers = world.FindObjectsOfType<StageColorer>();
    ASSERT_EQ(colorers.size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<StageFloorSelector>().size(), 1u) << "floors share one kept variant";
    EXPECT_EQ(world.FindObjectsOfType<TrashStageSelector>().size(), 1u);
    EXPECT_FALSE(world.FindObjectsOfType<ShadowParent>().empty());
    EXPECT_EQ(world.FindObjectsOfType<FightFramer>().size(), 1u);
    EXPECT_GE(colorers[0]->colorings.size(), 4u) << "floor, patterns, walls and props";
    const Color background = colorers[0]->camColor;
    for (const auto& [other, seen] : backgrounds) {
      const bool compared = own || other.rfind("resources/", 0) != 0;
      EXPECT_FALSE(compared && seen == background) << "the same as " << other;
    }
    backgrounds.emplace_back(name, background);
  }
  EXPECT_EQ(backgrounds.size(), 24u + 1 + 3);
}

}  // namespace
}  // namespace klonkaro
