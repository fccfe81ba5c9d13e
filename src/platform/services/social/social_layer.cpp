/*
 * Gives callers a social layer at all times: the installed one, or a local fallback that does no
 * more than log the start. The token passes through Masked before it reaches the log.
 */
#include "platform/services/social/social_layer.h"

#include "platform/core/log.h"
#include "platform/services/installed_service.h"

namespace klonkaro {

namespace {

class RecordedSocial final : public SocialLayer {
 public:
  void Initialise(std::string_view appId, std::string_view clientToken) override {
    Log::Info("Social: started for " + std::string(appId) + " with client token " + Masked(clientToken) +
              " (no social layer installed)");
  }
};

}  // namespace

SocialLayer& SocialLayer::current() {
  static RecordedSocial fallback;
  return InstalledService<SocialLayer>::Get(fallback);
}

SocialLayer* SocialLayer::SetCurrent(SocialLayer* social) {
  return InstalledService<SocialLayer>::Set(social);
}

std::string SocialLayer::Masked(std::string_view clientToken) {
  constexpr size_t kShown = 4;
  // A token of four characters or fewer is starred completely, since its ending would be all of
  // it. A longer one keeps its length: "abcdef" becomes "**cdef".
  if (clientToken.size() <= kShown) return std::string(clientToken.size(), '*');
  return std::string(clientToken.size() - kShown, '*') +
         std::string(clientToken.substr(clientToken.size() - kShown));
}

}  // namespace klonkaro
