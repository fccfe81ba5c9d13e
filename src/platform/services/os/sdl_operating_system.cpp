/*
 * Answers the platform questions through SDL, with the build's macros choosing the branches and
 * two JavaScript helpers filling in what a browser page knows. The kind feeds the decision on
 * store links, and the pixel size from screenSize is the base of safeArea. The window pointer is
 * borrowed and may be null, so each use of it is guarded.
 */
#include "platform/services/os/sdl_operating_system.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, klonkaro_is_touch_device, (), {
  var touchEvents = typeof window !== 'undefined' && 'ontouchstart' in window;
  var touchPoints = typeof navigator !== 'undefined' && navigator.maxTouchPoints > 0;
  return touchEvents || touchPoints ? 1 : 0;
});
// The page's safe-area insets in CSS pixels (top, right, bottom, left), read through a probe element.
EM_JS(void, klonkaro_safe_area_insets, (float* out), {
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;padding:env(safe-area-inset-top) ' +
      'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);
  var style = getComputedStyle(probe);
  var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
  document.body.removeChild(probe);
});
// clang-format on
#endif

#ifndef KLONKARO_VERSION
// Used when the build passes no version, so version() has text to return in any build.
#define KLONKARO_VERSION "0.0.0-unversioned"
#endif

namespace klonkaro {

PlatformKind SdlOperatingSystem::kind() const {
  // Tested before the build's own answer, so the override wins on every platform.
  if (playAsPhone_) return PlatformKind::Phone;
#if defined(__EMSCRIPTEN__)
  return klonkaro_is_touch_device() ? PlatformKind::Phone : PlatformKind::Browser;
#elif defined(__ANDROID__) || defined(__IPHONEOS__)
  return PlatformKind::Phone;
#else
  return PlatformKind::Desktop;
#endif
}

// Depends on the build alone. The base class derives it from kind(), which would give false for a
// page on a touch device or after PlayAsPhone.
bool SdlOperatingSystem::inBrowser() const {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

std::string SdlOperatingSystem::version() const {
  return KLONKARO_VERSION;
}

bool SdlOperatingSystem::OpenURL(std::string_view url) {
  // Web addresses pass on every kind, store links just when kind() says Phone, which includes a
  // desktop build after PlayAsPhone.
  if (!IsOpenableUrl(url) && !(kind() == PlatformKind::Phone && IsStoreLink(url))) {
    Log::Error("OpenURL: refused '" + std::string(url) + "'");
    return false;
  }
  // SDL wants a terminated C string, which a string_view does not promise, hence the copy.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Error(std::string("OpenURL: ") + SDL_GetError());
    return false;
  }
  return true;
}

ScreenSize SdlOperatingSystem::screenSize() const {
  ScreenSize size;
  // Without a window the first display's current mode stands in. If video is not started or the
  // query fails, the size stays 0 by 0.
  if (window_) {
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) size = {mode.w, mode.h};
  }
  return size;
}

Rect SdlOperatingSystem::safeArea() const {
  ScreenSize size = screenSize();
  Rect area(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
#ifdef __EMSCRIPTEN__
  if (window_) {
    int points = 0, unused = 0;
    SDL_GetWindowSize(window_, &points, &unused);
    // The insets come in CSS pixels while the area is in window pixels. A window 390 points wide
    // and 1170 pixels wide gives a scale of 3, so a top inset of 47 becomes 141. A zero width
    // falls back to 1 and avoids the division.
    float scale = points > 0 ? static_cast<float>(size.width) / static_cast<float>(points) : 1.0f;
    float insets[4] = {0, 0, 0, 0};
    klonkaro_safe_area_insets(insets);
    float top = insets[0] * scale, right = insets[1] * scale, bottom = insets[2] * scale,
          left = insets[3] * scale;
    // Insets larger than the window give an empty area, not a negative size.
    area = Rect(left, top, std::max(0.0f, area.width - left - right),
                std::max(0.0f, area.height - top - bottom));
  }
#endif
  return area;
}

bool SdlOperatingSystem::ToggleFullscreen() {
  if (!window_) return false;
  // This is the state to switch to: true when neither fullscreen flag is set.
  const bool on =
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0;
  // The desktop variant keeps the display's current mode and 0 returns to a window.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("cannot change fullscreen: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace klonkaro
