/*
 * Ticks a marker for four seconds of frames with the time scale at zero and checks that its width
 * swings between 0.9 and 1.1 while its height makes up the difference.
 */
#include "ui/badge_anim.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

TEST(BadgeAnimTest, AShownMarkerWobblesOnRealTimeAndStartsFromItsSizeEachTimeItShows) {
  World world;
  GameObject& marker = world.CreateObject("Marker");
  marker.AddComponent<BadgeAnim>();
  Time::SetTimeScale(0);  // a menu over a paused game
  // Both start at the resting size, so each can only move outwards; the z scale takes no part in
  // the wobble.
  float widest = 1, narrowest = 1;
  for (int i = 0; i < 4 * 60; ++i) {
    world.Tick(1.0 / 60);
    const Vector3 s = marker.transform().localScale();
    widest = std::max(widest, s.x);
    narrowest = std::min(narrowest, s.x);
    ASSERT_NEAR(s.x + s.y, 2, 1e-4) << "a squash is a stretch the other way";
    ASSERT_EQ(s.z, 1);
  }
  EXPECT_NEAR(widest, 1.1f, 1e-3);
  EXPECT_NEAR(narrowest, 0.9f, 1e-3);
  marker.SetActive(false);
  marker.SetActive(true);
  EXPECT_EQ(marker.transform().localScale().x, 1);
}

}  // namespace
}  // namespace klonkaro
