#pragma once
// What the game asks of the platform it runs on: which kind it is, the build's version, opening a
// web page, asking to quit, the screen and the part of it that no notch or bar covers.
// Game code reads OperatingSystem::current(); the app installs the SDL one with its window, and
// tests install a fake of their own.

#include <string>
#include <string_view>

#include "platform/core/rect.h"

namespace klonkaro {

enum class PlatformKind { Desktop, Browser, Phone };

struct ScreenSize {
  int width = 0, height = 0;
  bool operator==(const ScreenSize&) const = default;
};

class OperatingSystem {
 public:
  virtual ~OperatingSystem() = default;

  virtual PlatformKind kind() const = 0;
  // A browser page, on a phone (kind Phone) as on a computer (kind Browser).
  virtual bool inBrowser() const { return kind() == PlatformKind::Browser; }
  virtual std::string version() const = 0;
  // Only http and https addresses open (see IsOpenableUrl), and on phones the store's own links
  // (IsStoreLink); false otherwise or on failure.
  virtual bool OpenURL(std::string_view url) = 0;
  // The app's loop ends its run when it sees the request.
  virtual void RequestQuit() = 0;
  virtual bool quitRequested() const = 0;
  // Pixels of the game's window (or of the display when there is no window).
  virtual ScreenSize screenSize() const = 0;
  // The part of the window that nothing covers, in the same pixels, y down from the top-left.
  virtual Rect safeArea() const = 0;
  // Between full screen and the window; false where the platform has no window to change.
  virtual bool ToggleFullscreen() { return false; }

  // The installed one; without one, an SdlOperatingSystem without a window.
  static OperatingSystem& current();
  // Installs os (null: back to the default) and returns the one installed before, or null for
  // the default. os must outlive its installation.
  static OperatingSystem* SetCurrent(OperatingSystem* os);

  // An absolute http(s) address with a host and no spaces or control characters, so content can
  // never make the platform open a local file or run a script.
  static bool IsOpenableUrl(std::string_view url);
  // A link in the phone store's scheme (the build's store details link), with no spaces or
  // control characters: only a phone has a store app to hand it to.
  static bool IsStoreLink(std::string_view url);

 protected:
  OperatingSystem() = default;
};

}  // namespace klonkaro
