#pragma once
// The first screen of a process run: the title glides to its place, then the info and the
// continue button appear, and the screen stays until the player taps continue.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "session/session.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
class GameButton;

class LoadingScreen final : public Component {
  struct FirstBoot {
    bool loadingShown = false;
  };

 public:
  Ref<ui::CanvasGroup> loadingCanvasGroup;
  Ref<ui::CanvasGroup> titleCanvasGroup;
  Ref<ui::Image> barImage;
  Ref<ui::RectTransform> titleTransform;
  Ref<ui::RectTransform> titleTargetPosTransform;
  float finalTransitionDuration = 1;
  Ref<GameObject> infoContent;
  Ref<GameButton> continueButton;

  // True once the screen of a load in this process was continued; until then every boot shows it.
  static inline bool& isLoadingShown = Session::Of<FirstBoot>().loadingShown;

  // Ends once continue is tapped, with the screen hidden. Without a continue button it ends
  // after the title's move rather than waiting for a tap that cannot come.
  Routine Show();
  // Shows the screen and waits for it to close until it has closed once in the process; after
  // that (scene reloads) it ends at once.
  Routine ShowFirstTime();

  void Reflect(Visitor& v) override;

 private:
  bool continued_ = false;
};

}  // namespace klonkaro
