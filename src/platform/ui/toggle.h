#pragma once
// An on/off control: a click flips isOn and raises onValueChanged; `graphic` (the check mark) is
// shown only while on.

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace klonkaro::ui {

class Toggle final : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;
  EventSink<bool>& onValueChanged = onValueChanged_;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes, unless `notify` is false.
  void SetIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnPointerClick(const PointerEventData& data) override;
  void Reflect(Visitor& v) override;

 private:
  void ShowGraphic();

  bool isOn_ = true;
  Event<bool> onValueChanged_;
};

}  // namespace klonkaro::ui
