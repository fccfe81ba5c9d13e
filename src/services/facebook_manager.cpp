/*
 * The constructor takes the token from the build settings, and Awake checks its form before
 * passing it to the social layer.
 */
#include "services/facebook_manager.h"

#include <algorithm>
#include <cctype>

#include "build_settings.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/services/social/social_layer.h"
#include "session/game.h"
#include "session/surviving_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FacebookManager);

FacebookManager::FacebookManager() : clientToken(BuildSettings::kSocialClientToken) {}

bool FacebookManager::IsClientToken(std::string_view token) {
  // The length is tested first, so 31 digits fail at once, and a single dash among 32 characters
  // fails too. The cast keeps isxdigit defined for negative char values.
  return token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

void FacebookManager::Awake() {
  if (!RegisterSurvivingManager(Game::facebook, *this)) return;
  if (!IsClientToken(clientToken)) {
    Log::Info("Social: not started, the build has no client token");
    return;
  }
  SocialLayer::current().Initialise(BuildSettings::kSocialAppId, clientToken);
}

}  // namespace klonkaro
