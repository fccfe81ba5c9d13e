/*
 * Turns touches, mouse motion, the wheel and typed text into calls on UI components. Pointer input
 * runs through a hit test, then a walk up the parents to the nearest object with a fitting
 * handler. A press lives in pointers_ from PointerDown to PointerUp; hover is kept apart in
 * hovered_, since it needs no press. Handlers may call back into this class, so its state is
 * updated before they run, and PointerMove looks its pointer up again afterwards.
 */
#include "platform/ui/event_system.h"

#include <utility>

#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui {

namespace {

// Takes the first active component that implements H, in component order; a null object gives
// null, so callers can pass the result of a failed search straight in.
template <class H>
H* HandlerOn(GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<H*>(c.get())) return h;
  return nullptr;
}

// Returns the object rather than its handler. Callers fetch the handler with HandlerOn at the
// moment of the call, so one disabled in the meantime is not used.
template <class H>
GameObject* FindUp(GameObject* go) {
  for (; go; go = go->parent())
    if (HandlerOn<H>(go)) return go;
  return nullptr;
}

GameObject* PressTarget(GameObject* hit) {
  for (GameObject* go = hit; go; go = go->parent())
    if (HandlerOn<PointerClickHandler>(go) || HandlerOn<DragHandler>(go)) return go;
  return hit;
}

// Every enabled component of the object, safe against handlers that add components.
template <class F>
void ForEachComponent(GameObject* go, F&& f) {
  if (!go) return;
  // The size is read again on each turn and components are reached by index, because a handler
  // that adds one may move the storage.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->isActiveAndEnabled()) f(*c);
  }
}

// Searches depth first, last child first and children before the object itself, so what is drawn
// later wins. blocks carries the groups' verdict down the tree. An object without a RectTransform
// ends the search of its whole branch.
GameObject* RaycastObject(GameObject& go, Vector2 point, bool blocks) {
  if (!go.activeInHierarchy()) return nullptr;
  const RectTransform* rect = RectTransform::Of(go);
  if (!rect) return nullptr;
  const UiParts& parts = rect->parts();
  // Under a group that lets pointers through, blocks arrives false, and a nested group with
  // blocksRaycasts true stays passable unless it also sets ignoreParentGroups.
  if (parts.group && parts.group->isActiveAndEnabled())
    blocks = parts.group->blocksRaycasts && (blocks || parts.group->ignoreParentGroups);
  // Tested before the children, so a point outside the mask rules out the whole branch, even
  // children that reach beyond it.
  if (parts.mask && parts.mask->isActiveAndEnabled() && !rect->ContainsScreenPoint(point)) return nullptr;
  const auto& children = go.transform().children();
  for (size_t i = children.size(); i-- > 0;)
    if (GameObject* hit = RaycastObject(children[i]->gameObject(), point, blocks)) return hit;
  const Graphic* g = parts.graphic;
  if (blocks && g && g->isActiveAndEnabled() && g->raycastTarget && rect->ContainsScreenPoint(point))
    return &go;
  return nullptr;
}

}  // namespace

// The input service is created first, so its BeginFrame latches the touches before ours reads them.
EventSystem::EventSystem(World& world) : world_(world), input_(world.Service<InputService>()) {}

// Text entry is a state of SDL, not of this object, so it would stay on after the world is gone.
EventSystem::~EventSystem() {
  if (textInputOn_) SDL_StopTextInput();
}

void EventSystem::BeginFrame() {
  // While the mouse button is held, touch 0 already reports its moves; the stored hover position
  // is then dropped, not kept for later.
  if (hoverAt_ && !IsPointerDown(0)) PointerMove(0, *hoverAt_);
  hoverAt_.reset();
  for (const Touch& t : input_.touches().touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        PointerUp(t.fingerId, t.position);
        break;
    }
  }
}

void EventSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Pressed moves arrive as touch 0; here only hovering, once a frame at the last position.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        hoverAt_ = Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float notches = event.wheel.preciseY;
      // SDL reports flipped wheels with the sign reversed; negating restores the common direction.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Scroll({static_cast<float>(x), static_cast<float>(y)}, notches);
      break;
    }
    case SDL_TEXTINPUT:
      TextInput(event.text.text);
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
          Key(EditKey::kBackspace);
          break;
        case SDL_SCANCODE_DELETE:
          Key(EditKey::kDelete);
          break;
        case SDL_SCANCODE_LEFT:
          Key(EditKey::kLeft);
          break;
        case SDL_SCANCODE_RIGHT:
          Key(EditKey::kRight);
          break;
        case SDL_SCANCODE_HOME:
          Key(EditKey::kHome);
          break;
        case SDL_SCANCODE_END:
          Key(EditKey::kEnd);
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          Key(EditKey::kSubmit);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

GameObject* EventSystem::Raycast(Vector2 position) {
  auto& ui = world_.Service<UiSystem>();
  // Rectangles must be current before they are tested, also when a handler has just changed the
  // layout.
  ui.UpdateLayout();
  const auto& canvases = ui.canvases();
  for (size_t i = canvases.size(); i-- > 0;)
    if (GameObject* hit = RaycastObject(canvases[i]->gameObject(), position, true)) return hit;
  return nullptr;
}

void EventSystem::PointerDown(int pointerId, Vector2 position, int button) {
  // A second press with the same id first ends the earlier one, so its components still get their
  // OnPointerUp.
  if (pointers_.count(pointerId)) PointerUp(pointerId, position);
  GameObject* hit = Raycast(position);
  Pointer p;
  p.data.pointerId = pointerId;
  p.data.position = p.data.pressPosition = position;
  p.data.button = button;
  p.data.target = hit;
  GameObject* pressed = PressTarget(hit);
  GameObject* click = FindUp<PointerClickHandler>(hit);
  p.pressed = pressed;
  // When another pointer already holds this click target, this one keeps none; it still sends
  // press and release, but cannot click.
  if (!IsClickHeld(click)) p.clickTarget = click;
  p.dragTarget = FindUp<DragHandler>(hit);
  // Compared with the click handler's object, not the raw hit, so pressing a child of the focused
  // field keeps the focus.
  if (InputField* field = focused_.get(); field && &field->gameObject() != click) SetFocus(nullptr);
  const PointerEventData data = p.data;
  // Stored before any handler runs, so a handler can already see or end this pointer; data is a
  // copy because p has been moved from.
  pointers_[pointerId] = std::move(p);
  UpdateHover(pointerId, hit, data);
  ForEachComponent(pressed, [&](Component& c) { c.OnPointerDown(data); });
}

bool EventSystem::IsClickHeld(const GameObject* click) const {
  if (!click) return false;
  for (const auto& [id, pointer] : pointers_)
    if (pointer.clickTarget.get() == click) return true;
  return false;
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    UpdateHover(pointerId, Raycast(position), data);
    return;
  }
  it->second.data.delta = position - it->second.data.position;
  it->second.data.position = position;
  const PointerEventData data = it->second.data;
  UpdateHover(pointerId, Raycast(position), data);
  // Handlers may end this pointer (or others) while it is handled: look it up after each call.
  it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  GameObject* drag = it->second.dragTarget.get();
  if (!drag) return;
  // Distance is measured from the press, not from the last move: with a threshold of 10, two moves
  // of 6 pixels in one direction start the drag on the second.
  if (!it->second.dragging && Vector2::Distance(position, data.pressPosition) >= dragThreshold) {
    Pointer& p = it->second;
    p.dragging = true;
    // Besides cancelling this pointer's click, this frees the target for another pointer, as
    // IsClickHeld looks at clickTarget.
    p.clickTarget.Reset();
    GameObject* pressed = p.pressed.get();
    // The pressed object is released early only if something else takes the drag; one that handles
    // its own drag stays pressed until PointerUp.
    if (pressed != drag) {
      p.pressed.Reset();
      ForEachComponent(pressed, [&](Component& c) { c.OnPointerUp(data); });
    }
    if (auto* h = HandlerOn<DragHandler>(drag)) h->OnBeginDrag(data);
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
  }
  // The move that begins a drag also delivers its first OnDrag.
  if (it->second.dragging)
    if (auto* h = HandlerOn<DragHandler>(drag)) h->OnDrag(data);
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Taken out of the map before the handlers run, so IsPointerDown is already false for them and a
  // nested PointerUp does nothing.
  Pointer p = std::move(it->second);
  pointers_.erase(it);
  p.data.delta = position - p.data.position;
  p.data.position = position;
  const PointerEventData data = p.data;
  ForEachComponent(p.pressed.get(), [&](Component& c) { c.OnPointerUp(data); });
  if (!p.dragging && p.clickTarget) {
    // Hit-tested anew after the OnPointerUp calls, which may have moved or hidden what lies under
    // the pointer.
    GameObject* click = FindUp<PointerClickHandler>(Raycast(position));
    if (click && click == p.clickTarget.get())
      if (auto* h = HandlerOn<PointerClickHandler>(click)) h->OnPointerClick(data);
  }
  if (p.dragging)
    if (auto* h = HandlerOn<DragHandler>(p.dragTarget.get())) h->OnEndDrag(data);
  // A lifted finger or automation pointer hovers nowhere, while pointer 0 may be a mouse that is
  // still over the control.
  if (pointerId != 0) UpdateHover(pointerId, nullptr, data);
}

void EventSystem::Scroll(Vector2 position, float notches) {
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.scrollDelta = notches;
  data.target = Raycast(position);
  if (auto* h = HandlerOn<ScrollHandler>(FindUp<ScrollHandler>(data.target))) h->OnScroll(data);
}

// Exit goes out before enter, and only when the nearest hover handler changes; moving between
// children of one control sends neither.
void EventSystem::UpdateHover(int pointerId, GameObject* hit, const PointerEventData& data) {
  GameObject* target = FindUp<PointerHoverHandler>(hit);
  GameObject* old = hovered_.count(pointerId) ? hovered_[pointerId].get() : nullptr;
  if (old == target) return;
  if (target) {
    hovered_[pointerId] = target;
  } else {
    hovered_.erase(pointerId);
  }
  if (auto* h = HandlerOn<PointerHoverHandler>(old)) h->OnPointerExit(data);
  if (auto* h = HandlerOn<PointerHoverHandler>(target)) h->OnPointerEnter(data);
}

bool EventSystem::TapAt(Vector2 position) {
  // Asked before the press, since the handlers may change what lies there.
  bool hit = Raycast(position) != nullptr;
  PointerDown(kAutomationPointer, position);
  PointerUp(kAutomationPointer, position);
  return hit;
}

bool EventSystem::Tap(GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect || !object.activeInHierarchy()) return false;
  world_.Service<UiSystem>().UpdateLayout();
  Vector2 centre = rect->screenMatrix().Apply(rect->rect().center());
  GameObject* hit = Raycast(centre);
  // A hit on a descendant counts, such as a label inside a button. The tap is sent even when this
  // is false, so whatever covers the object receives it.
  bool landed = hit && (hit == &object || hit->transform().IsChildOf(object.transform()));
  TapAt(centre);
  return landed;
}

void EventSystem::TextInput(std::string_view utf8) {
  if (InputField* f = focused_.get()) f->Insert(utf8);
}

void EventSystem::Key(EditKey key) {
  if (InputField* f = focused_.get()) f->HandleKey(key);
}

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  focused_ = field;
  if (old) old->Unfocus();
  if (field) field->Focus();
  const bool want = focused_.get() != nullptr;
  if (want) {
    // Lets phone keyboards and input methods keep the field in view.
    if (auto* rect = field->GetComponent<RectTransform>()) {
      Rect r = rect->screenRect();
      SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                    static_cast<int>(r.height)};
      SDL_SetTextInputRect(&area);
    }
  }
  // Moving from one field to another leaves text entry running; only the input rectangle above
  // changes.
  if (want == textInputOn_) return;
  textInputOn_ = want;
  if (want) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace klonkaro::ui
