/*
 * Checks the notice that tells the player when progress cannot be saved. A backend with two
 * switches, full and held, stands behind the global store; the notice watches that store while the
 * world ticks and shows its banner for showSeconds. A kind of trouble is told once, even across
 * scene reloads, but a different kind is still told afterwards.
 */
#include "ui/save_notice_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace klonkaro {
namespace {

// Local storage as the page may find it: full, or held by another tab.
struct TroubledBackend final : StoreBackend {
  StoreRead Read() override { return {}; }
  // The write succeeds unless `full` is set, and a failure carries a reason.
  StoreOutcome Write(std::string_view) override { return {!full, full ? "full" : ""}; }
  StoreOutcome SetAside() override { return {true, {}}; }
  std::string Describe() const override { return "troubled"; }
  // An empty string means that nothing blocks writing.
  std::string writeBlocked() const override { return held ? "another tab holds it" : std::string(); }
  bool full = false;
  bool held = false;
};

class SaveNoticeUITest : public ::testing::Test {
 protected:
  SaveNoticeUITest() {
    auto owned = std::make_unique<TroubledBackend>();
    // The raw pointer is taken before ownership moves into the store. It lets a test flip the
    // switches later and is valid only while that store stays installed.
    backend = owned.get();
    Prefs::Install(std::make_unique<KeyValueStore>(std::move(owned)));
  }
  // Puts a memory store in place of the troubled one, so that it does not reach later tests.
  ~SaveNoticeUITest() override { Prefs::UseMemory(); }

  // The notice as a scene load makes it, in a fresh world.
  SaveNoticeUI& MakeNotice() {
    world.reset();  // one world at a time: the old one goes before the new one is made
    world = std::make_unique<World>();
    auto& go = world->CreateObject("SaveNotice");
    auto& notice = go.AddComponent<SaveNoticeUI>();
    auto& banner = world->CreateObject("Banner", &go.transform());
    banner.AddComponent<ui::RectTransform>();
    notice.banner = &banner;
    notice.label = &banner.AddComponent<ui::Text>();
    notice.failingText = "PROGRESS CANNOT BE SAVED";
    notice.heldElsewhereText = "OPEN IN ANOTHER TAB";
    notice.showSeconds = 2;
    return notice;
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) world->Tick(0.1);
  }
  bool Shown(const SaveNoticeUI& notice) const { return notice.banner->activeSelf(); }
  void SaveSomething() {
    // The value goes up by one each time, so every save has a change to write.
    Prefs::store().SetInt("coins", Prefs::store().GetInt("coins") + 1);
    Prefs::store().Save();
  }

  TroubledBackend* backend = nullptr;
  std::unique_ptr<World> world;
  LogCapture log;
};

TEST_F(SaveNoticeUITest, AFailedSaveIsToldOnceForAWhileAndPlayGoesOn) {
  SaveNoticeUI* notice = &MakeNotice();
  Seconds(0.5);
  EXPECT_FALSE(Shown(*notice)) << "saving works: nothing to tell";

  backend->full = true;
  SaveSomething();
  Seconds(0.2);
  ASSERT_TRUE(Shown(*notice));
  EXPECT_EQ(notice->label->text, "PROGRESS CANNOT BE SAVED");
  Seconds(2);
  EXPECT_FALSE(Shown(*notice)) << "it goes after showSeconds";

  // A successful save in between does not make the notice speak again when the trouble returns.
  backend->full = false;
  SaveSomething();
  backend->full = true;
  SaveSomething();
  Seconds(0.2);
  EXPECT_FALSE(Shown(*notice)) << "a trouble told is not told again";

  notice = &MakeNotice();  // a scene reload
  Seconds(0.5);
  EXPECT_FALSE(Shown(*notice));
  // Three calls to SaveSomething, of which only the second could be written.
  EXPECT_EQ(Prefs::store().GetInt("coins"), 3) << "the values stay in memory";
}

TEST_F(SaveNoticeUITest, AnotherTabHoldingTheProgressIsToldEvenAfterAFailure) {
  SaveNoticeUI& notice = MakeNotice();
  backend->full = true;
  SaveSomething();
  Seconds(3);
  ASSERT_FALSE(Shown(notice));
  // No save follows: the notice has to find the block by itself while time passes.
  backend->held = true;
  Seconds(0.2);
  ASSERT_TRUE(Shown(notice));
  EXPECT_EQ(notice.label->text, "OPEN IN ANOTHER TAB");
}

}  // namespace
}  // namespace klonkaro
