#pragma once
// Touches in the window's pixels from the top-left, y down (SDL's mouse points are scaled to
// pixels, which differ on high-DPI screens and in browsers with a device pixel ratio).
// Each touch keeps a small finger id (the lowest free one, from 0) from Began to Ended. On desktop
// the mouse is a touch while its left button is held, so it is touch 0 unless a finger holds 0;
// once a real finger has been seen (a touch screen), the mouse is ignored, as touch screens also
// send mouse events for every tap.
//
// Events (or the harness) feed Down/Move/Up at any time; BeginFrame latches the frame's list:
// Began the first frame a touch is reported, then Moved or Stationary, then Ended for one frame.
// A touch that goes down and up between two frames reports Began, then Ended the frame after.

#include <SDL2/SDL.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/vector2.h"

namespace klonkaro {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Touches {
 public:
  // The source key of the mouse; any other value names a finger (SDL's finger id, or the harness's).
  static constexpr int64_t kMouse = std::numeric_limits<int64_t>::min();

  // Mouse button and motion, finger down/motion/up; other events are ignored. Positions are
  // scaled by their window's size in pixels, or by SetScreenSize when the window is not known.
  void HandleEvent(const SDL_Event& event);
  void SetScreenSize(int width, int height);

  void Down(int64_t source, Vector2 position);
  void Move(int64_t source, Vector2 position);
  void Up(int64_t source, Vector2 position);
  // Ends every touch (focus loss), so none stays held.
  void CancelAll();

  void BeginFrame();

  int touchCount() const { return static_cast<int>(frame_.size()); }
  // The index-th touch of this frame, in the order they began (index must be < touchCount()).
  const Touch& GetTouch(int index) const { return frame_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return frame_; }

 private:
  struct Tracked {
    int64_t source;
    int fingerId;
    Vector2 position, reported;
    bool up = false, shown = false, endShown = false;
  };

  struct WindowPixels {
    float width, height, scaleX, scaleY;  // size in pixels, pixels per point
  };
  Tracked* Active(int64_t source);
  WindowPixels Pixels(Uint32 windowID) const;
  Vector2 MousePosition(Uint32 windowID, int x, int y) const;
  Vector2 FingerPosition(const SDL_TouchFingerEvent& finger) const;
  int FreeFingerId() const;

  std::vector<Tracked> tracked_;
  std::vector<Touch> frame_;
  bool touchScreen_ = false;
  int width_ = 1280, height_ = 720;
};

}  // namespace klonkaro
