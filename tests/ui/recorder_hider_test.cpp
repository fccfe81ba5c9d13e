/*
 * Checks that RecorderHider, while its static switch is on, sets a CanvasGroup's alpha to 0 as an
 * object wakes, adding the group if there is none and leaving the object active.
 */
#include "ui/recorder_hider.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"

namespace klonkaro {
namespace {

TEST(RecorderHiderTest, ObjectsCreatedWhileSwitchedOnStartInvisibleButPresent) {
  World world;
  GameObject& before = world.CreateObject("Before");
  before.AddComponent<RecorderHider>();
  EXPECT_EQ(before.GetComponent<ui::CanvasGroup>(), nullptr) << "off: left as it is";

  RecorderHider::HideOnAwake = true;
  GameObject& bare = world.CreateObject("Bare");
  bare.AddComponent<RecorderHider>();
  GameObject& grouped = world.CreateObject("Grouped");
  // Inactive until its alpha is 0.8 and the hider is added, so that waking finds a group already
  // there.
  grouped.SetActive(false);
  grouped.AddComponent<ui::CanvasGroup>().alpha = 0.8f;
  grouped.AddComponent<RecorderHider>();
  grouped.SetActive(true);
  ASSERT_NE(bare.GetComponent<ui::CanvasGroup>(), nullptr);
  EXPECT_EQ(bare.GetComponent<ui::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(grouped.GetComponent<ui::CanvasGroup>()->alpha, 0);
  EXPECT_TRUE(bare.activeInHierarchy());
  EXPECT_EQ(before.GetComponent<ui::CanvasGroup>(), nullptr) << "already shown: stays";
}

}  // namespace
}  // namespace klonkaro
