#pragma once
// Base of the controls (Button, Toggle, InputField): the interactable flag and the colour tint of
// the target graphic for the normal, hovered, pressed and disabled states. A control is
// interactable when its flag is set, it is active and enabled, and no CanvasGroup above it says
// otherwise (up to one that ignores its parents).

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace klonkaro::ui {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  void Reflect(Visitor& v);
};

class Selectable : public Component, public PointerHoverHandler {
 public:
  enum class State { kNormal, kHighlighted, kPressed, kDisabled };

  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // none: the Graphic on this object

  bool IsInteractable() const;
  State state() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void Reflect(Visitor& v) override;

 protected:
  // Applies the tint of the current state at once (LateUpdate does it every frame).
  void ApplyTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace klonkaro::ui
