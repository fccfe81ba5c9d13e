#include "platform/input/touches.h"

#include <algorithm>

namespace klonkaro {

void Touches::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (touchScreen_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        Down(kMouse, MousePosition(e.button.windowID, e.button.x, e.button.y));
      } else {
        Up(kMouse, MousePosition(e.button.windowID, e.button.x, e.button.y));
      }
      return;
    case SDL_MOUSEMOTION:
      if (touchScreen_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
      Move(kMouse, MousePosition(e.motion.windowID, e.motion.x, e.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
      if (!touchScreen_) {
        touchScreen_ = true;
        if (Active(kMouse)) Up(kMouse, Active(kMouse)->position);
      }
      if (e.type == SDL_FINGERDOWN) {
        Down(e.tfinger.fingerId, FingerPosition(e.tfinger));
      } else if (e.type == SDL_FINGERMOTION) {
        Move(e.tfinger.fingerId, FingerPosition(e.tfinger));
      } else {
        Up(e.tfinger.fingerId, FingerPosition(e.tfinger));
      }
      return;
    default:
      return;
  }
}

void Touches::SetScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Touches::WindowPixels Touches::Pixels(Uint32 windowID) const {
  WindowPixels p{static_cast<float>(width_), static_cast<float>(height_), 1, 1};
  if (SDL_Window* window = SDL_GetWindowFromID(windowID)) {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    SDL_GetWindowSize(window, &w, &h);
    if (pw > 0 && ph > 0 && w > 0 && h > 0) {
      p = {static_cast<float>(pw), static_cast<float>(ph), static_cast<float>(pw) / static_cast<float>(w),
           static_cast<float>(ph) / static_cast<float>(h)};
    }
  }
  return p;
}

Vector2 Touches::MousePosition(Uint32 windowID, int x, int y) const {
  WindowPixels p = Pixels(windowID);
  return {static_cast<float>(x) * p.scaleX, static_cast<float>(y) * p.scaleY};
}

Vector2 Touches::FingerPosition(const SDL_TouchFingerEvent& finger) const {
  WindowPixels p = Pixels(finger.windowID);
  return {finger.x * p.width, finger.y * p.height};
}

Touches::Tracked* Touches::Active(int64_t source) {
  for (Tracked& t : tracked_) {
    if (t.source == source && !t.up) return &t;
  }
  return nullptr;
}

int Touches::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(tracked_.begin(), tracked_.end(),
                            [id](const Tracked& t) { return t.fingerId == id && !t.endShown; });
    if (!used) return id;
  }
}

void Touches::Down(int64_t source, Vector2 position) {
  if (Tracked* t = Active(source)) {
    t->position = position;
    return;
  }
  tracked_.push_back({source, FreeFingerId(), position, position});
}

void Touches::Move(int64_t source, Vector2 position) {
  if (Tracked* t = Active(source)) t->position = position;
}

void Touches::Up(int64_t source, Vector2 position) {
  if (Tracked* t = Active(source)) {
    t->position = position;
    t->up = true;
  }
}

void Touches::CancelAll() {
  for (Tracked& t : tracked_) t.up = true;
}

void Touches::BeginFrame() {
  std::erase_if(tracked_, [](const Tracked& t) { return t.endShown; });
  frame_.clear();
  for (Tracked& t : tracked_) {
    Touch touch{t.fingerId, t.position, t.position - t.reported, TouchPhase::Began};
    if (!t.shown) {
      t.shown = true;
      touch.deltaPosition = {};
    } else if (t.up) {
      touch.phase = TouchPhase::Ended;
      t.endShown = true;
    } else {
      touch.phase = t.position == t.reported ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    t.reported = t.position;
    frame_.push_back(touch);
  }
}

}  // namespace klonkaro
