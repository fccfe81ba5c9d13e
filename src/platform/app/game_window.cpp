/*
 * Opens an SDL window with its renderer, ties it to the world's services and plays the game frame
 * by frame. Events take two paths: Frame polls the queue and hands each event to input, UI and the
 * quit and fullscreen keys, while WatchWindow sees window events as they are queued and decides
 * from three flags whether the game is paused. Open builds everything or returns null, and the
 * destructor takes it apart again.
 */
#include "platform/app/game_window.h"

#include <SDL.h>

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/render_service.h"
#include "platform/render/sdl_backend.h"
#include "platform/services/os/sdl_operating_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace klonkaro {

GameWindow::GameWindow(World& world, SdlOperatingSystem& os)
    : world_(world),
      os_(os),
      focusPause_(world, [&world](bool paused) { world.Service<AudioService>().SetPaused(paused); }) {}

bool GameWindow::FindDisplay(std::string& error) {
  // SDL reads this hint while it starts video, so it has to be set first.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  // SDL falls back to its invisible drivers when it finds no display.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Copied while video still runs, since SDL names no driver once video is shut down.
  std::string driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver == "offscreen" || driver == "dummy";
  // Undoes only the start above, as SDL counts starts and stops. Open starts video again for
  // itself, and the destructor pairs with that one.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (invisible && (!asked || !*asked)) {
    error = "no display";
    return false;
  }
  return true;
}

std::unique_ptr<GameWindow> GameWindow::Open(World& world, SdlOperatingSystem& os, std::string& error,
                                             int width, int height) {
  if (!FindDisplay(error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // From here on, an early return destroys w, and its destructor gives back the window and the
  // video start.
  std::unique_ptr<GameWindow> w(new GameWindow(world, os));
  w->window_ = SDL_CreateWindow("KLONKARO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->backend_ = SdlBackend::ForWindow(w->window_, true);
  if (!w->backend_) {
    error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Frame lets the limiter stand aside only when presents wait for the display, so this asks what
  // the renderer really got. A failed query counts as no vsync and leaves the name null.
  w->vsync_ =
      SDL_GetRendererInfo(w->backend_->renderer(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  Log::Info(std::string("window on the ") + SDL_GetCurrentVideoDriver() + " video driver, " +
            (info.name ? info.name : "unknown") + " renderer, vsync " + (w->vsync_ ? "on" : "off"));
  world.Service<RenderService>().SetBackend(w->backend_.get());
  os.SetWindow(w->window_);
  // SDL keeps this raw pointer. It stays good because the object lives on the heap and cannot be
  // copied, and the destructor removes the watch.
  SDL_AddEventWatch(&GameWindow::WatchWindow, w.get());
  // The first Tick measures from here, so the time spent opening the window is not played.
  w->last_ = w->clock_.Now();
  return w;
}

GameWindow::~GameWindow() {
  // Goes first, because destroying the window can raise window events, which would reach a
  // half-destroyed object.
  SDL_DelEventWatch(&GameWindow::WatchWindow, this);
  os_.SetWindow(nullptr);
  // The world may already be gone. If it is not, its renderer lets go of the backend only when it
  // is still this one.
  if (World::exists()) {
    if (auto* render = World::current().FindService<RenderService>();
        render && render->backend() == backend_.get())
      render->SetBackend(nullptr);
  }
  // The backend draws into the window, so it goes before the window does.
  backend_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GameWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Error(std::string("cannot change fullscreen: ") + SDL_GetError());
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  world_.Service<InputService>().HandleEvent(e);
  world_.Service<ui::EventSystem>().HandleEvent(e);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // SDL sends SDL_QUIT when the last window closes; this ends the run when this window closes
      // while another is still open.
      if (e.window.windowID == SDL_GetWindowID(window_) && e.window.event == SDL_WINDOWEVENT_CLOSE)
        quit_ = true;
      break;
    case SDL_KEYDOWN:
      // Without the repeat test, a held key would flip fullscreen again and again.
      if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                            (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
        SetFullscreen(!fullscreen());
      break;
    default:
      break;
  }
}

// Called as SDL queues the event: a hidden browser page runs no more frames, yet its sound must
// stop at once.
int GameWindow::WatchWindow(void* self, SDL_Event* e) {
  auto& w = *static_cast<GameWindow*>(self);
  if (e->type != SDL_WINDOWEVENT || e->window.windowID != SDL_GetWindowID(w.window_)) return 0;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      w.focused_ = false;
      // The key-up of a key released in another window does not arrive here, so held input would
      // stay down.
      w.world_.Service<InputService>().ReleaseAll();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      w.focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      w.minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      w.minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      w.hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      w.hidden_ = false;
      break;
    default:
      return 0;
  }
  // One reason is enough to pause. Minimising usually sets both minimised_ and lost focus, so a
  // restore alone does not resume: that waits for the focus to come back.
  bool away = !w.focused_ || w.minimised_ || w.hidden_;
  w.focusPause_.Set(away);
  // A phone or a browser may end a backgrounded game without another frame: keep what is saved
  // only in memory so far.
  if (away) Prefs::store().Save();
  return 0;
}

bool GameWindow::Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Tested before the frame, so no more is played after a quit, and again at the end, because the
  // game may ask to quit during its Tick.
  if (quit_ || os_.quitRequested()) return false;
  world_.Service<ui::UiSystem>().SetSafeArea(os_.safeArea());
  double now = clock_.Now();
  // The step is the real time since the last Tick began, drawing and waiting included: 10.000 then
  // 10.016 gives 0.016.
  world_.Tick(now - last_);
  last_ = now;
#ifndef __EMSCRIPTEN__  // the browser's animation frames pace its loop
  // A minimised or hidden window's present may not wait for the display.
  limiter_.EndFrame(world_.time().targetFrameRate, vsync_ && !minimised_ && !hidden_);
#endif
  return !quit_ && !os_.quitRequested();
}

bool GameWindow::Screenshot(const std::string& path) {
  return world_.Service<RenderService>().Screenshot(path);
}

}  // namespace klonkaro
