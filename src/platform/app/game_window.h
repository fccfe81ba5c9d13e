#pragma once
// The desktop and browser window: "KLONKARO", 1280 x 720 unless resized, high-DPI aware, vsync
// where the renderer offers it. F11 or Alt+Enter toggles fullscreen. Losing focus, being
// minimised or hidden holds the game paused (FocusPause: time and sound) until the window is back.
//
// Frame() is one frame of play on the real clock: events, the world's frame (drawing and
// presenting included), then the frame limit. The desktop loops on it; the browser calls it from
// its main loop.

#include <memory>
#include <string>

#include "platform/app/focus_pause.h"
#include "platform/app/frame_limiter.h"
#include "platform/engine/clock.h"

struct SDL_Window;
union SDL_Event;

namespace klonkaro {

class SdlBackend;
class SdlOperatingSystem;
class World;

class GameWindow {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  // Starts SDL's video; false, with the reason in `error`, when there is no display to show a
  // window on (SDL's invisible drivers count only when SDL_VIDEODRIVER names them).
  static bool FindDisplay(std::string& error);
  // Null, with one line of reason in `error`, when no window can be opened (no display). `os`
  // is told of the window, and a quit it was asked for ends the run.
  static std::unique_ptr<GameWindow> Open(World& world, SdlOperatingSystem& os, std::string& error,
                                          int width = kWidth, int height = kHeight);
  // Destroy before SDL is shut and after the world (its renderer draws into this window).
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False once the window was closed or the program asked to quit.
  bool Frame();
  // The last frame as PNG.
  bool Screenshot(const std::string& path);

  SDL_Window* window() const { return window_; }
  bool fullscreen() const;
  void SetFullscreen(bool on);
  bool paused() const { return focusPause_.paused(); }

 private:
  GameWindow(World& world, SdlOperatingSystem& os);
  void HandleEvent(const SDL_Event& event);
  static int WatchWindow(void* self, SDL_Event* event);

  World& world_;
  SdlOperatingSystem& os_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlBackend> backend_;
  RealClock clock_;
  FrameLimiter limiter_{clock_};
  FocusPause focusPause_;
  double last_ = 0;
  bool quit_ = false;
  bool focused_ = true, minimised_ = false, hidden_ = false;
  bool vsync_ = false;
};

}  // namespace klonkaro
