// A real window (SDL's offscreen video driver under ctest, or a display), driven by synthetic
// window events.

#include "platform/app/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "app_fixture.h"
#include "platform/audio/audio_service.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/png_codec.h"
#include "platform/render/render_service.h"
#include "platform/store/prefs.h"

namespace klonkaro {
namespace {

using testing::ScratchDir;

// Mesa's drivers leak a little while SDL creates a window's renderer, and are unloaded before the
// leak check could name them (so suppressions cannot match): those allocations are not ours.
struct DriverLeaksIgnored {
  // Allocations made between the disable and the enable are left out of the leak report. The two
  // calls must come in pairs, which the scope of the object ensures. Without the address sanitizer
  // the type does nothing.
  DriverLeaksIgnored() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
  }
  ~DriverLeaksIgnored() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
  }
};

AppOptions Windowed(const std::string& dataDir) {
  AppOptions o = testing::Headless(dataDir);
  o.headless = false;
  return o;
}

// The event carries the window's own id, as a real one would. It goes into SDL's queue, which
// Frame() works through, so most tests run a frame before they check the effect.
void PushWindowEvent(SDL_Window* window, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&e);
}

// Pushes the key going down, with no matching release. The key symbol is looked up from the
// scancode, so both fields agree whichever of them the receiver reads.
void PushKey(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    {
      // The inner scope ends right after the window opens, so leaks made later in the test are
      // still reported.
      DriverLeaksIgnored ignored;
      window_ = GameWindow::Open(app_.world(), app_.os(), error);
    }
    ASSERT_TRUE(window_) << error << " (run under SDL_VIDEODRIVER=offscreen or a display)";
    app_.LoadStartScene();
  }
  // The window was opened on the app's world and operating system, so it goes first, while both
  // still exist.
  void TearDown() override { window_.reset(); }

  // Declared first and so destroyed last: the app saves its store into this folder when it ends.
  ScratchDir data_;
  App app_{Windowed(data_.path())};
  std::unique_ptr<GameWindow> window_;
};

TEST_F(GameWindowTest, OpensDrawsAnswersAResizeAndQuitsOnRequest) {
  SDL_Window* w = window_->window();
  EXPECT_STREQ(SDL_GetWindowTitle(w), "KLONKARO");
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  Uint32 flags = SDL_GetWindowFlags(w);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);

  // Each successful Frame() advances the world by one frame, so three calls make a frame count of
  // 3.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window_->Frame());
  EXPECT_EQ(Time::frameCount(), 3u);
  EXPECT_GT(Time::unscaledTime(), 0);

  // The new size reaches the render service only when a frame has handled the resize, hence the
  // Frame() before the checks.
  SDL_SetWindowSize(w, 640, 480);
  ASSERT_TRUE(window_->Frame());
  RenderService& render = app_.world().Service<RenderService>();
  EXPECT_EQ(render.screenWidth(), 640);
  EXPECT_EQ(render.screenHeight(), 480);

  std::string file = data_.path() + "/window.png";
  ASSERT_TRUE(window_->Screenshot(file));
  std::optional<Image> image = PngCodec::Load(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  // The middle of a 640x480 picture. Its colour shows that the scene was really drawn into the
  // resized window and not only that a file of the right size was written.
  const uint8_t* centre = image->texel(320, 240);
  EXPECT_EQ(centre[0], 0x33);
  EXPECT_EQ(centre[1], 0x66);
  EXPECT_EQ(centre[2], 0x99);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window_->Frame());
}

TEST_F(GameWindowTest, ClosingTheWindowQuits) {
  ASSERT_TRUE(window_->Frame());
  // Only the close event is pushed, without an SDL_QUIT, so the window has to treat it as a
  // request to quit by itself.
  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(window_->Frame());
}

TEST_F(GameWindowTest, TheGamesQuitRequestEndsTheLoop) {
  ASSERT_TRUE(window_->Frame());
  // The request comes through the current operating system object, as game code would make it, and
  // takes effect in the next Frame().
  OperatingSystem::current().RequestQuit();
  EXPECT_FALSE(window_->Frame());
}

TEST_F(GameWindowTest, FocusLossPausesAndFocusRegainedResumesWhereItWas) {
  Time::SetTimeScale(0.5f);
  InputService& input = app_.world().Service<InputService>();
  // Held down before the focus is lost, to show that the loss releases it. No key-up event is ever
  // sent here.
  input.keyboard().SetKey(KeyCode::W, true);
  ASSERT_TRUE(window_->Frame());
  ASSERT_TRUE(input.keyboard().GetKey(KeyCode::W));

  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(window_->Frame());
  EXPECT_TRUE(window_->paused());
  EXPECT_EQ(Time::timeScale(), 0.5f);                 // held apart from the game's own scale
  EXPECT_FALSE(input.keyboard().GetKey(KeyCode::W));  // nothing stays held while away
  EXPECT_TRUE(app_.world().Service<AudioService>().paused());
  // Read after the frame that handled the focus loss, so what follows measures only paused frames.
  double gameTime = app_.world().time().time, realTime = app_.world().time().unscaledTime;
  for (int i = 0; i < 3; ++i) {
    // Real time has to pass between frames, or the check that unscaled time grows could fail on a
    // fast machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(window_->Frame());
  }
  EXPECT_EQ(app_.world().time().time, gameTime);
  EXPECT_GT(app_.world().time().unscaledTime, realTime);

  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_FOCUS_GAINED);
  // Gives the frame after the return some time to count. At a scale of 0.5 game time then grows by
  // half of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(window_->Frame());
  EXPECT_FALSE(window_->paused());
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_GT(app_.world().time().time, gameTime);
  EXPECT_FALSE(app_.world().Service<AudioService>().paused());
}

// A hidden browser page runs no frames, so the pause cannot wait for the next one.
TEST_F(GameWindowTest, HidingPausesAtOnceWithoutAFrame) {
  ASSERT_TRUE(window_->Frame());
  Prefs::store().SetInt("vibro_enabled", 0);  // a write that waits for the next flush
  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_HIDDEN);
  // SDL calls its event watchers inside SDL_PushEvent, so the pause can already hold when the push
  // returns. No Frame() may be added before this check, or it would no longer prove that.
  EXPECT_TRUE(window_->paused());
  // Read from disk, not through Prefs, because the value in memory would be there even if nothing
  // had been written.
  std::ifstream saved(data_.path() + "/store.json");  // kept before the game may be ended
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("\"vibro_enabled\":0"), std::string::npos) << text.str();
  EXPECT_TRUE(app_.world().Service<AudioService>().paused());
  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_SHOWN);
  EXPECT_FALSE(window_->paused());
  EXPECT_FALSE(app_.world().Service<AudioService>().paused());
}

TEST_F(GameWindowTest, MinimisingPausesUntilRestored) {
  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(window_->Frame());
  EXPECT_TRUE(window_->paused());
  PushWindowEvent(window_->window(), SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(window_->Frame());
  EXPECT_FALSE(window_->paused());
  // The pause never went through the game's time scale, so it still has its starting value of 1.
  EXPECT_EQ(Time::timeScale(), 1);
}

// Both shortcuts switch the same state: F11 turns fullscreen on and Alt+Enter turns it off again.
// Enter without Alt must leave it alone, since it is an ordinary key for the game.
TEST_F(GameWindowTest, F11AndAltEnterToggleFullscreen) {
  ASSERT_FALSE(window_->fullscreen());
  PushKey(SDL_SCANCODE_F11);
  ASSERT_TRUE(window_->Frame());
  EXPECT_TRUE(window_->fullscreen());
  PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
  ASSERT_TRUE(window_->Frame());
  EXPECT_FALSE(window_->fullscreen());
  PushKey(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(window_->Frame());
  EXPECT_FALSE(window_->fullscreen());
}

// The program's own windowed run: --frames then --screenshot, then a clean end.
TEST(WindowedAppTest, RunsTheFramesAndWritesTheWindowShot) {
  ScratchDir data;
  AppOptions o = Windowed(data.path());
  // With a frame limit the run ends by itself, so RunWindowed returns without a quit event.
  o.frames = 4;
  o.screenshot = data.path() + "/run.png";
  App app(o);
  {
    // RunWindowed opens its window itself, so here the whole run has to lie inside the ignored
    // scope, not just the opening.
    DriverLeaksIgnored ignored;
    ASSERT_EQ(app.RunWindowed(), 0);
  }
  // The app is still alive at this point, so its frame count can be read after the run. Exactly 4
  // shows that taking the screenshot adds no frame.
  EXPECT_EQ(Time::frameCount(), 4u);
  std::optional<Image> image = PngCodec::Load(o.screenshot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->texel(10, 10)[2], 0x99);
}

}  // namespace
}  // namespace klonkaro
