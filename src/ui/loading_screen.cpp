/*
 * Show resets the screen, glides the title, waits out the glide, then reveals the info and checks
 * continued_ each frame until the button's action sets it. ShowFirstTime wraps it with the
 * per-process flag, so it can be awaited on each scene load. The glide and its wait both run on
 * real time, so a paused or slowed game does not stretch them.
 */
#include "ui/loading_screen.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::Reflect(Visitor& v) {
  v.Field("loadingCanvasGroup", loadingCanvasGroup);
  v.Field("titleCanvasGroup", titleCanvasGroup);
  v.Field("barImage", barImage);
  v.Field("titleTransform", titleTransform);
  v.Field("titleTargetPosTransform", titleTargetPosTransform);
  v.Field("finalTransitionDuration", finalTransitionDuration);
  v.Field("infoContent", infoContent);
  v.Field("continueButton", continueButton);
}

Routine LoadingScreen::Show() {
  // Cleared on each run, or a tap from an earlier showing would end the wait at once.
  continued_ = false;
  if (continueButton) continueButton->gameObject().SetActive(false);
  if (barImage) barImage->fillAmount = 0;
  if (loadingCanvasGroup) loadingCanvasGroup->gameObject().SetActive(false);
  if (titleCanvasGroup) titleCanvasGroup->interactable = false;

  if (ui::RectTransform* title = titleTransform.get(); title && titleTargetPosTransform) {
    Tween::Kill(*title);
    // Only the height comes from the target; the title keeps its own x.
    const float targetY = titleTargetPosTransform->anchoredPosition().y;
    ui::MoveAnchoredY(*title, targetY, finalTransitionDuration).SetEase(Ease::InOutQuad).SetRealtime();
  }
  // Waits for the duration, not for the tween, so the info comes at the same moment when the title
  // or its target is unset.
  co_await WaitRealtime{finalTransitionDuration};

  if (infoContent) infoContent->SetActive(true);
  if (GameButton* button = continueButton.get()) {
    button->gameObject().SetActive(true);
    // The button keeps the action after this routine ends, so the action checks a reference
    // instead of holding the bare component.
    Ref<LoadingScreen> self = this;
    button->action = [self] {
      if (self) self->continued_ = true;
    };
    while (!continued_) co_await NextFrame{};
  }
  gameObject().SetActive(false);
}

// Marked shown only once the player has continued: a reload before that (the R key) shows it again
// rather than skip HOW TO PLAY.
Routine LoadingScreen::ShowFirstTime() {
  if (isLoadingShown) co_return;
  // Show does not activate its own object, and it ends by deactivating it.
  gameObject().SetActive(true);
  co_await Show();
  isLoadingShown = true;
}

}  // namespace klonkaro
