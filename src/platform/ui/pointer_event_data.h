#pragma once
// What the event system tells components about a pointer (a finger, or the mouse as pointer 0),
// and the handler interfaces a component implements to hear more than OnPointerDown/OnPointerUp.
// Positions are screen pixels (origin top-left, y down).

#include "platform/core/vector2.h"

namespace klonkaro {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;                 // since the previous event of this pointer
  int button = 0;                // 0 left (and touches), 1 right, 2 middle
  float scrollDelta = 0;         // wheel notches, positive away from the user
  GameObject* target = nullptr;  // the topmost raycast target under the pointer when it went down
};

namespace ui {

// A press and a release over the same handler, with no drag between them.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A pressed pointer that moved past the drag threshold; a drag cancels the click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace ui
}  // namespace klonkaro
