#pragma once
// A control that raises onClick when a pointer presses and releases over it while interactable.
// The automation harness clicks it through EventSystem::Tap, so a blocked or disabled button
// ignores a harness tap exactly as it ignores a finger.

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace klonkaro::ui {

class Button final : public Selectable, public PointerClickHandler {
 public:
  EventSink<>& onClick = onClick_;

  void OnPointerClick(const PointerEventData& data) override;

 private:
  Event<> onClick_;
};

}  // namespace klonkaro::ui
