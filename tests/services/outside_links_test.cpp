/*
 * Checks which addresses leave the game through the installed OperatingSystem, and on which input.
 * The recording system applies the platform's MayOpen rule and keeps only the addresses it lets
 * through, so a refused one shows up as a missing entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/engine/world.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event_data.h"
#include "services/pointer_url.h"
#include "services/review_button.h"

namespace klonkaro {
namespace {

// Opens what the platform's own rule lets through, as the real one does.
class RecordingOs final : public OperatingSystem {
 public:
  PlatformKind kind() const override { return platform; }
  std::string version() const override { return "1"; }
  bool OpenURL(std::string_view url) override {
    if (!MayOpen(url, platform)) return false;
    opened.emplace_back(url);
    return true;
  }
  void RequestQuit() override {}
  bool quitRequested() const override { return false; }
  ScreenSize screenSize() const override { return {}; }
  Rect safeArea() const override { return {}; }

  // Changed in the middle of a test to play a phone or a desktop; both kind() and the MayOpen
  // check read it.
  PlatformKind platform = PlatformKind::Desktop;
  std::vector<std::string> opened;
};

class OutsideLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = OperatingSystem::SetCurrent(&os); }
  void TearDown() override { OperatingSystem::SetCurrent(previous); }
  World world;
  RecordingOs os;
  OperatingSystem* previous = nullptr;
};

TEST_F(OutsideLinksTest, TheReviewButtonOpensTheStoreOnPhonesAndItsWebPageElsewhere) {
  GameObject& object = world.CreateObject("Review");
  auto& button = object.AddComponent<ui::Button>();
  object.AddComponent<ReviewButton>();
  world.Tick(1.0 / 60);
  const std::string query = "?id=" + std::string(BuildSettings::kAndroidAppId) + "&reviewId=0";
  // The same button is clicked under both platforms, so the link has to be chosen at the click and
  // not when the button starts. The expected list follows this order, phone first.
  for (PlatformKind kind : {PlatformKind::Phone, PlatformKind::Desktop}) {
    os.platform = kind;
    button.OnPointerClick({});
  }
  EXPECT_EQ(os.opened, (std::vector<std::string>{std::string(BuildSettings::kStoreDetailsLink) + query,
                                                 std::string(BuildSettings::kStoreWebDetailsLink) + query}));
}

TEST_F(OutsideLinksTest, APointerUrlOpensOnAPrimaryPressOnlyAndTheRefusedSchemesNowhere) {
  auto& link = world.CreateObject("Link").AddComponent<PointerURL>();
  PointerEventData primary, secondary;
  secondary.button = 1;
  link.url = "https://klonkaro.example/news";
  // A secondary press and a primary release come first and must open nothing. The primary press
  // after them gives the single expected entry.
  link.OnPointerDown(secondary);
  link.OnPointerUp(primary);
  link.OnPointerDown(primary);
  // An empty address, a local file and a script are each pressed with the primary button, so only
  // their content can stop them.
  for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)"}) {
    link.url = refused;
    link.OnPointerDown(primary);
  }
  EXPECT_EQ(os.opened, std::vector<std::string>{"https://klonkaro.example/news"});
}

}  // namespace
}  // namespace klonkaro
