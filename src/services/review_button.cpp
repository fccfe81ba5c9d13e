/*
 * A click on the Button of the same object runs OpenReview, which builds the link for the current
 * platform and has the operating system open it.
 */
#include "services/review_button.h"

#include "build_settings.h"
#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ReviewButton);

void ReviewButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { OpenReview(); });
}

std::string ReviewButton::ReviewLink(PlatformKind kind) {
  const std::string_view page =
      kind == PlatformKind::Phone ? BuildSettings::kStoreDetailsLink : BuildSettings::kStoreWebDetailsLink;
  // The "?" is added here, so neither page setting may carry a query of its own.
  return std::string(page) + "?id=" + std::string(BuildSettings::kAndroidAppId) + "&reviewId=0";
}

void ReviewButton::OpenReview() {
  OperatingSystem& os = OperatingSystem::current();
  os.OpenURL(ReviewLink(os.kind()));
}

}  // namespace klonkaro
