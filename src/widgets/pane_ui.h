#pragma once
// A panel that slides (and optionally fades) between its resting place, as laid out in the scene,
// and a hidden offset from it. Slides and fades run on real time, so they play while the game is
// frozen behind a menu.

#include "platform/core/vector2.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

class PaneUI : public Component {
 public:
  float duration = 0.3f;
  Vector2 offset;
  Ref<ui::CanvasGroup> canvasGroup;
  bool useFade = false;
  bool disableOnHide = false;

  void Show();
  void Hide();
  // At once: hidden place, not interactable, deactivated if disableOnHide. Alpha is kept.
  void SetHidden();
  void SetShow(bool value) { value ? Show() : Hide(); }

  void Reflect(Visitor& v) override;

 private:
  ui::RectTransform& Rect();

  Ref<ui::RectTransform> rt_;
  Vector2 anchorPos_;
};

}  // namespace klonkaro
