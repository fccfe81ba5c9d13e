/*
 * Checks when the manager starts the social layer and with what. The fixture puts a recorder in
 * the layer's place, and each start leaves one string in it. Create brings a manager to life by
 * activating its object, after which the tests compare the recorded starts with the token given.
 */
#include "services/facebook_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/engine/world.h"
#include "platform/services/social/social_layer.h"
#include "session/game.h"

namespace klonkaro {
namespace {

class RecordedStarts final : public SocialLayer {
 public:
  void Initialise(std::string_view appId, std::string_view clientToken) override {
    // Copies both views, which need not outlive the call, into one string with a space between.
    starts.push_back(std::string(appId) + " " + std::string(clientToken));
  }
  std::vector<std::string> starts;
};

constexpr const char* kToken = "0123456789abcdef0123456789ABCDEF";

class FacebookManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = SocialLayer::SetCurrent(&social); }
  // Restores the earlier layer while the recorder still exists, so the global pointer never
  // dangles.
  void TearDown() override { SocialLayer::SetCurrent(previous); }
  // As a scene would make it, with the token of a build that sets one.
  FacebookManager& Create(const std::string& token) {
    GameObject& object = world.CreateObject("Facebook");
    // Kept inactive until the token is set; otherwise start-up could run with the build's own
    // token.
    object.SetActive(false);
    auto& manager = object.AddComponent<FacebookManager>();
    manager.clientToken = token;
    object.SetActive(true);
    return manager;
  }
  World world;
  RecordedStarts social;
  SocialLayer* previous = nullptr;
};

TEST_F(FacebookManagerTest, TheTokenComesFromTheBuildAndTheLayerStartsOncePerProcess) {
  EXPECT_EQ(FacebookManager().clientToken, BuildSettings::kSocialClientToken);
  FacebookManager& first = Create(kToken);
  Create(kToken);  // a reload's copy
  world.Tick(1.0 / 60);
  EXPECT_EQ(Game::facebook.get(), &first);
  EXPECT_EQ(world.FindObjectsOfType<FacebookManager>(true).size(), 1u);
  EXPECT_EQ(social.starts, std::vector<std::string>{std::string(BuildSettings::kSocialAppId) + " " + kToken});
}

TEST_F(FacebookManagerTest, ABuildWithoutAWellFormedTokenSkipsTheStartUp) {
  // The second token is one digit short, at 31; the third has 32 characters but ends in a non-hex
  // "g".
  for (const char* token : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdeg"}) {
    // Without this, a manager left from an earlier pass could make the next one count as a copy,
    // and the token would go untested.
    Game::facebook = nullptr;
    Create(token);
  }
  EXPECT_TRUE(social.starts.empty());
}

}  // namespace
}  // namespace klonkaro
