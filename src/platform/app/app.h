#pragma once
// The program: the world and its services, the start scene, then either a window played on the
// real clock or the automation harness on the manual clock (--headless).
//
// Exit codes: 0 after a normal end, 1 when there is no display (or a script cannot be read),
// 2 for bad content (one line on standard error naming file, object path and field), 64 for a
// wrong command line.

#include <iosfwd>
#include <memory>

#include "platform/app/app_options.h"
#include "platform/services/os/sdl_operating_system.h"

namespace klonkaro {

class Analytics;
class GameWindow;
class LocalNotifications;
class World;

class App {
 public:
  // The world with content from the assets folder, the saved progress of the data folder, the
  // random seed and the developer flag.
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Parses the command line and runs; the exit code. In the browser it returns once the page's
  // main loop is set, and the app lives on with the page.
  static int Main(int argc, char** argv);
  // --dev: the developer shortcuts of the game are on.
  static bool dev();

  World& world() { return *world_; }
  SdlOperatingSystem& os() { return os_; }

  // The start scene, also the world's fallback scene from then on. Throws ContentError, also when
  // the assets folder, the scene, input.json or sounds.json is missing.
  void LoadStartScene();
  // --frames, --screenshot, then every command of `commands` (none when null), answers on `out`.
  // Throws ContentError.
  int RunHeadless(std::istream* commands, std::ostream& out);
  // A window until it closes (or --frames ran). Throws ContentError.
  int RunWindowed();

 private:
  static int Run(const AppOptions& options);
#ifdef __EMSCRIPTEN__
  static void BrowserFrame(void* app);
#endif

  AppOptions options_;
  // Installed for the app's life; it learns the window once there is one.
  SdlOperatingSystem os_{nullptr};
  OperatingSystem* previousOs_;
  // The device's own analytics and notifications, installed for the app's life.
  std::unique_ptr<Analytics> analytics_;
  Analytics* previousAnalytics_ = nullptr;
  std::unique_ptr<LocalNotifications> notifications_;
  LocalNotifications* previousNotifications_ = nullptr;
  std::unique_ptr<GameWindow> window_;
  // Declared after the window, so it goes first: its renderer draws into the window.
  std::unique_ptr<World> world_;
};

}  // namespace klonkaro
