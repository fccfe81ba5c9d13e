#include "platform/app/app.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "build_settings.h"
#include "platform/app/game_window.h"
#include "platform/app/harness.h"
#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_service.h"
#include "platform/services/analytics/json_lines_analytics.h"
#include "platform/services/notifications/browser_notifications.h"
#include "platform/services/notifications/schedule_file_notifications.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace klonkaro {
namespace {

bool devFlag = false;

std::string BesideProgram(const char* name) {
  char* base = SDL_GetBasePath();
  std::string path = base ? std::string(base) + name : std::string(name);
  SDL_free(base);
  return path;
}

// The store makes a missing folder at its first save.
std::string DataFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  char* pref = SDL_GetPrefPath("", "klonkaro");
  std::string path = pref ? pref : ".";
  SDL_free(pref);
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

int NoDisplay(const std::string& why) {
  std::fprintf(stderr, "klonkaro: %s; run with --headless to play without a window\n", why.c_str());
  return 1;
}

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

bool App::dev() {
  return devFlag;
}

App::App(AppOptions options)
    : options_(std::move(options)),
      previousOs_(OperatingSystem::SetCurrent(&os_)),
      previousDev_(devFlag),
      world_(std::make_unique<World>()) {
  devFlag = options_.dev;
  if (options_.phone) os_.PlayAsPhone();
  // Info lines are for developers: on standard error with --dev in a window; headless runs keep
  // them for the harness's "log", so standard output carries answers only. Errors always show.
  Log::SetQuiet(options_.headless || !options_.dev);
  Random::InitState(options_.seed ? *options_.seed : FreshSeed());
  const std::string dataFolder = DataFolder(options_.dataDir);
  Prefs::Install(std::make_unique<KeyValueStore>(KeyValueStore::Open(dataFolder + "/store.json")));
  if (BuildSettings::kAnalytics) {
    analytics_ = std::make_unique<JsonLinesAnalytics>(dataFolder + "/analytics.jsonl");
    previousAnalytics_ = Analytics::SetCurrent(analytics_.get());
  }
#ifdef __EMSCRIPTEN__
  notifications_ = std::make_unique<BrowserNotifications>();
#else
  notifications_ = std::make_unique<ScheduleFileNotifications>(dataFolder + "/notifications.json");
#endif
  previousNotifications_ = LocalNotifications::SetCurrent(notifications_.get());
  world_->Service<Content>().SetAssetsFolder(options_.assets.empty() ? BesideProgram("assets")
                                                                     : options_.assets);
  // Input latches before the event system turns its touches into pointers.
  world_->Service<InputService>();
  // Bodies are drawn where they are between their last two steps, so frames faster than the
  // physics rate show smooth motion rather than repeated positions.
  world_->Service<RenderService>().SetPoseSource(
      [world = world_.get()](float alpha, std::vector<DrawPose>& out) {
        const PhysicsWorld* physics = world->FindService<PhysicsWorld>();
        if (!physics) return;
        for (int i = 0, n = physics->bodyCount(); i < n; ++i) {
          const Rigidbody& body = physics->body(i);
          Pose pose = body.InterpolatedPose(alpha);
          out.push_back({&body.transform(), pose.position, pose.rotation});
        }
      });
  world_->Service<RenderService>().SetScreenSize(options_.width, options_.height);  // a window overrides it
  auto& ui = world_->Service<ui::UiSystem>();
  world_->Service<ui::EventSystem>();
  if (options_.headless) {
    const auto [top, right, bottom, left] = options_.insets;
    ui.SetSafeArea(Rect(static_cast<float>(left), static_cast<float>(top),
                        static_cast<float>(options_.width - left - right),
                        static_cast<float>(options_.height - top - bottom)));
    // No driver has this name, so SDL's audio stays closed and the mixer follows the frames of
    // the manual clock rather than a device's real time: sounds end on the same frame every run.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
  }
  world_->Service<AudioService>();
}

App::~App() {
  world_.reset();
  window_.reset();
  // Saved, and the data folder left for the next App (the store holds its lock while installed).
  Prefs::Install(nullptr);
  OperatingSystem::SetCurrent(previousOs_);
  devFlag = previousDev_;
  if (analytics_) Analytics::SetCurrent(previousAnalytics_);
  LocalNotifications::SetCurrent(previousNotifications_);
  if (options_.headless) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void App::LoadStartScene() {
  Content& content = world_->Service<Content>();
  if (!std::filesystem::is_directory(content.assetsFolder()))
    throw ContentError("no assets folder \"" + content.assetsFolder() + "\"");
  world_->LoadSceneNow(options_.scene);
  // The services read these as the world began and do without them (tests), but a game without
  // them has no controls or no sounds: ReadText's error names the one missing.
  for (const char* file : {"input.json", "sounds.json"}) content.ReadText(file);
  // From here on the game is playing: bad content sends it back to the title.
  world_->SetFallbackScene(options_.scene);
}

int App::RunHeadless(std::istream* commands, std::ostream& out) {
  Harness harness(*world_, options_.fps);
  LoadStartScene();
  if (options_.frames) harness.RunFrames(*options_.frames);
  if (!options_.screenshot.empty()) {
    std::string error;
    if (!harness.Screenshot(options_.screenshot, error)) {
      std::fprintf(stderr, "klonkaro: screenshot: %s\n", error.c_str());
      return 1;
    }
  }
  if (commands) harness.Run(*commands, out);
  return 0;
}

int App::RunWindowed() {
  std::string error;
  window_ = GameWindow::Open(*world_, os_, error, options_.width, options_.height);
  if (!window_) return NoDisplay(error);
  LoadStartScene();
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, false);
  return 0;
#else
  uint64_t frames = 0;
  while ((!options_.frames || frames < *options_.frames) && window_->Frame()) ++frames;
  if (!options_.screenshot.empty() && !window_->Screenshot(options_.screenshot)) return 1;
  return 0;
#endif
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* app) {
  try {
    if (!static_cast<App*>(app)->window_->Frame()) emscripten_cancel_main_loop();
  } catch (const ContentError& e) {
    Log::Error(std::string("bad content: ") + e.what());
    emscripten_cancel_main_loop();
  }
}
#endif

int App::Main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0), argv + argc);
  std::string error;
  std::optional<AppOptions> options = AppOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "klonkaro: %s\n%s", error.c_str(), AppOptions::Usage());
    return 64;
  }
  if (options->help) {
    std::fputs(AppOptions::Usage(), stdout);
    return 0;
  }
  int code;
  try {
    code = Run(*options);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "klonkaro: bad content: %s\n", e.what());
    code = 2;
  }
#ifndef __EMSCRIPTEN__
  SDL_Quit();
#endif
  return code;
}

int App::Run(const AppOptions& options) {
  if (!options.headless) {
    // Before the world opens its sound device: no display means nothing else to start.
    std::string error;
    if (!GameWindow::FindDisplay(error)) return NoDisplay(error);
#ifdef __EMSCRIPTEN__
    // The page's main loop keeps the app for as long as the page lives.
    return (new App(options))->RunWindowed();
#else
    App app(options);
    return app.RunWindowed();
#endif
  }
#ifdef __EMSCRIPTEN__
  // The page drives its harness through klonkaro_harness; leaving standard streams out of it keeps
  // iostreams out of the download.
  std::fputs("klonkaro: the browser build has no headless mode\n", stderr);
  return 64;
#else
  std::ifstream file;
  std::istream* commands = nullptr;
  if (options.script == "-" || (options.script.empty() && !options.frames)) {
    commands = &std::cin;
  } else if (!options.script.empty()) {
    if (!std::filesystem::is_directory(options.script)) file.open(options.script);
    if (!file.is_open()) {
      std::fprintf(stderr, "klonkaro: cannot read the script \"%s\"\n", options.script.c_str());
      return 1;
    }
    commands = &file;
  }
  App app(options);
  return app.RunHeadless(commands, std::cout);
#endif
}

}  // namespace klonkaro
