#pragma once
// Opens the game's page in the store for a review: on a phone through the store's own link, elsewhere
// its web page; both from the build's settings.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/services/os/operating_system.h"

namespace klonkaro {

class ReviewButton final : public Component {
 public:
  void OpenReview();
  // The details page with id = the application id, followed by "&reviewId=0".
  static std::string ReviewLink(PlatformKind kind);

  void Start() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  Subscription click_;
};

}  // namespace klonkaro
