/*
 * Gives a version label one tick and checks that it reads VERSION, a space and the version
 * reported by the operating system layer.
 */
#include "ui/game_version_ui.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace klonkaro {
namespace {

TEST(GameVersionUITest, ShowsTheBuildVersion) {
  World world;
  auto& go = world.CreateObject("Version");
  go.AddComponent<ui::RectTransform>();
  auto& label = go.AddComponent<ui::Text>();
  go.AddComponent<GameVersionUI>().versionLabel = &label;
  world.Tick(1.0 / 60);
  EXPECT_EQ(label.text, "VERSION " + OperatingSystem::current().version());
  EXPECT_EQ(label.text.rfind("VERSION ", 0), 0u);
  // The prefix has eight characters, so a longer text proves the version is not empty.
  EXPECT_GT(label.text.size(), 8u);
}

}  // namespace
}  // namespace klonkaro
