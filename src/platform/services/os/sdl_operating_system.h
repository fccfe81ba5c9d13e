#pragma once
// The platform through SDL. The kind comes from the build: a browser page on a touch device
// (touch events or touch points) counts as a phone. The version is the project's, set by the build
// (KLONKARO_VERSION). The safe area is the whole window, except in a browser, which reports the
// page's safe-area insets. PlayAsPhone makes any build report a phone (the app's --phone).

#include <SDL2/SDL.h>

#include "platform/services/os/operating_system.h"

namespace klonkaro {

class SdlOperatingSystem final : public OperatingSystem {
 public:
  // window may be null (no window yet, headless runs).
  explicit SdlOperatingSystem(SDL_Window* window) : window_(window) {}

  void SetWindow(SDL_Window* window) { window_ = window; }
  void PlayAsPhone() { playAsPhone_ = true; }

  PlatformKind kind() const override;
  bool inBrowser() const override;
  std::string version() const override;
  bool OpenURL(std::string_view url) override;
  void RequestQuit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  ScreenSize screenSize() const override;
  Rect safeArea() const override;
  bool ToggleFullscreen() override;

 private:
  SDL_Window* window_;
  bool quitRequested_ = false;
  bool playAsPhone_ = false;
};

}  // namespace klonkaro
