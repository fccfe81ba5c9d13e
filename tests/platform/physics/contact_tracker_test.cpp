/*
 * Checks that a pair of touching bodies is reported only in the step where its contact starts.
 * Each step passes its touching pairs to Touch with an index, and EndStep compares them with the
 * step before and hands out the indices of new pairs.
 */
#include "platform/physics/contact_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace klonkaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ContactTrackerTest, ReportsEachPairOnceUntilItSeparates) {
  ContactTracker tracker;
  std::vector<uint32_t> begun;
  const uint64_t ab = ContactTracker::Key(1, 2), ac = ContactTracker::Key(3, 1);
  EXPECT_EQ(ab, ContactTracker::Key(2, 1));

  tracker.Touch(ab, 10);
  tracker.Touch(ab, 11);  // a second manifold of the same pair
  tracker.Touch(ac, 12);
  tracker.EndStep(begun);
  // Pair ab keeps its first index, 10; the second manifold's 11 is not reported.
  EXPECT_THAT(begun, ElementsAre(10, 12));

  begun.clear();
  tracker.Touch(ac, 20);
  tracker.Touch(ab, 21);
  tracker.EndStep(begun);
  EXPECT_THAT(begun, IsEmpty());

  begun.clear();
  // Missing a single step is enough for ab to count as new again.
  tracker.Touch(ac, 30);  // ab separated
  tracker.EndStep(begun);
  tracker.Touch(ab, 40);
  tracker.Touch(ac, 41);
  tracker.EndStep(begun);
  EXPECT_THAT(begun, ElementsAre(40));
  EXPECT_EQ(tracker.touchingCount(), 2u);
}

TEST(ContactTrackerTest, ForgetMakesTheNextTouchABegin) {
  ContactTracker tracker;
  std::vector<uint32_t> begun;
  tracker.Touch(ContactTracker::Key(1, 2), 0);
  tracker.Touch(ContactTracker::Key(3, 4), 1);
  tracker.EndStep(begun);
  // Drops pairs that contain body 2, so 1-2 begins again while 3-4 goes on as touching.
  tracker.Forget(2);
  begun.clear();
  tracker.Touch(ContactTracker::Key(1, 2), 5);
  tracker.Touch(ContactTracker::Key(3, 4), 6);
  tracker.EndStep(begun);
  EXPECT_THAT(begun, ElementsAre(5));
}

}  // namespace
}  // namespace klonkaro
