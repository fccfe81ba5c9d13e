#pragma once
// Pointers and text entry for the UI. The input layer (or the automation harness) reports each
// pointer, a finger by its id and the mouse as pointer 0, in screen pixels (origin top-left,
// y down), and the event system finds what it hits:
//
//   - Hit test: canvases from the highest sortingOrder down, inside a canvas later siblings and
//     children before what they cover; the first active graphic with raycastTarget under the point
//     is hit. Graphics under a CanvasGroup with blocksRaycasts false are not hit (the pointer
//     passes through them); outside a RectMask nothing below the mask is hit. A hit stops the
//     search, so an overlay with a raycast target swallows presses meant for what lies under it.
//   - Press: every enabled component of the pressed object gets OnPointerDown; the pressed object
//     is the nearest object at or above the hit that has a click or drag handler, else the hit
//     object itself. Release: the same components get OnPointerUp, wherever the pointer is.
//   - Click: a release over the same click handler as the press, with no drag in between.
//     A control pressed by several pointers at once clicks once: a pointer that joins a press
//     already on it adds no click of its own (two fingers lifted together are one press).
//     Controls ignore clicks while not interactable (their own flag or a CanvasGroup's).
//   - Drag: a pressed pointer that moves dragThreshold pixels begins a drag on the nearest drag
//     handler above the hit (a ScrollRect); the press is released then and cannot click.
//   - Hover: the mouse's last position each frame enters and leaves hover handlers (the
//     controls' highlight tint).
//   - Wheel: to the nearest scroll handler above the hit.
//   - A press outside the focused input field ends its edit.
//
// Each frame (BeginFrame) the touches of the InputService become pointers, by finger id (the
// mouse is touch 0 while its button is held). The app also hands every SDL event to HandleEvent
// for what touches do not carry: mouse motion (hover), the wheel, typed text and editing keys.
// Keyboard and gamepad navigation between controls is not provided.

#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <string_view>

#include "platform/core/vector2.h"
#include "platform/engine/ref.h"
#include "platform/engine/world_service.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_event_data.h"

namespace klonkaro {
class GameObject;
class InputService;
class World;
}  // namespace klonkaro

namespace klonkaro::ui {

class EventSystem final : public WorldService {
 public:
  // The pointer id automation taps use, apart from any finger or the mouse.
  static constexpr int kAutomationPointer = -1;

  explicit EventSystem(World& world);
  ~EventSystem() override;

  float dragThreshold = 10;  // pixels

  void BeginFrame() override;
  void HandleEvent(const SDL_Event& event);

  void PointerDown(int pointerId, Vector2 position, int button = 0);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // Wheel notches at a position, positive away from the user.
  void Scroll(Vector2 position, float notches);
  // Text typed while an input field has focus (UTF-8), and its editing keys.
  void TextInput(std::string_view utf8);
  void Key(EditKey key);

  // The topmost raycast target at a screen position, or none.
  GameObject* Raycast(Vector2 position);
  // The hit at a position (for the harness): the same as Raycast.
  GameObject* PointerAt(Vector2 position) { return Raycast(position); }
  // A press and release at the centre of the object's rectangle, through the same hit test as a
  // finger. True when the press landed on the object or inside it; a covered or hidden object
  // gets nothing, a disabled control ignores it.
  bool Tap(GameObject& object);
  bool TapAt(Vector2 position);

  InputField* focused() const { return focused_.get(); }
  // Moves keyboard focus (none: no field); starts or stops the platform's text entry.
  void SetFocus(InputField* field);

  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> pressed;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
  };

  void UpdateHover(int pointerId, GameObject* hit, const PointerEventData& data);
  // Another pointer holds a press that can click this object.
  bool IsClickHeld(const GameObject* click) const;

  World& world_;
  InputService& input_;
  std::map<int, Pointer> pointers_;
  std::map<int, Ref<GameObject>> hovered_;
  std::optional<Vector2> hoverAt_;
  Ref<InputField> focused_;
  bool textInputOn_ = false;
};

}  // namespace klonkaro::ui
