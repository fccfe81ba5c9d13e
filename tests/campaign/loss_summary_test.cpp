/*
 * Checks which cheer the loss summary picks from the number of rivals knocked out, and what it
 * does when the list of words is too short.
 */
#include "campaign/loss_summary.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

TEST(LossSummary, TheWordToGoAgainFollowsHowFarTheFightWent) {
  World world;
  GameObject& cheer = world.CreateObject("Cheer");
  auto& text = cheer.AddComponent<ui::Text>();
  auto& summary = world.CreateObject("Summary").AddComponent<LossSummary>();
  summary.cheerLabel = &cheer.AddComponent<LabelUI>();
  summary.cheers = {"none", "some", "one left"};
  struct Case {
    int knockedOut, rivals;
    const char* cheer;
  };
  // No knock-outs gives the first word and exactly one rival left gives the last, as in 4 - 3 = 1.
  // For 0 of 1 both hold, and the first word wins.
  for (const Case& c : {Case{0, 1, "none"}, Case{0, 3, "none"}, Case{1, 4, "some"}, Case{2, 4, "some"},
                        Case{3, 4, "one left"}, Case{1, 2, "one left"}}) {
    summary.Show(c.knockedOut, c.rivals, 1, 0);
    EXPECT_EQ(text.text, c.cheer) << c.knockedOut << " of " << c.rivals;
  }
  summary.cheers = {"only one"};  // fewer words than cases: the last serves the rest
  summary.Show(3, 4, 1, 0);
  EXPECT_EQ(text.text, "only one");
}

}  // namespace
}  // namespace klonkaro
