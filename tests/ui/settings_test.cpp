/*
 * Builds the settings screen and its managers in a bare world, presses buttons through their click
 * handlers and checks what the player would see, hear or feel. Results are read back from label
 * text, the audio service, a counting haptics device and the preference store. The store and the
 * haptics fake outlive a world, so replacing the world stands for restarting the game. A frame has
 * to run before a press, because the buttons bind their clicks when they start. Later tests reuse
 * the fixture for sound effects, onboarding, scene loading and quitting.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "feedback/audio_manager.h"
#include "feedback/sfx.h"
#include "feedback/vibro_manager.h"
#include "platform/app/app_fixture.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/services/haptics/device_haptics.h"
#include "platform/services/os/sdl_operating_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "session/game.h"
#include "session/hud_state.h"
#include "session/save_manager.h"
#include "session/time_manager.h"
#include "ui/exit_game_button.h"
#include "ui/game_ui.h"
#include "ui/hide_during_onboarding.h"
#include "ui/load_scene_button.h"
#include "ui/settings_button.h"
#include "ui/settings_ui.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"
#include "widgets/screen_ui.h"

namespace klonkaro {
namespace {

// Counts calls instead of vibrating. The fixture owns it, so its counters carry on across
// NewWorld(), and a test can clear vibrator before building a scene to act as a device without
// one.
class FakeHaptics final : public DeviceHaptics {
 public:
  void Initialise() override { ++inits; }
  bool HasVibrator() const override { return vibrator; }
  void Pop() override { ++pops; }

  bool vibrator = true;
  int inits = 0, pops = 0;
};

// No sound device, so the mixer follows the frames and the run is the same on every machine.
class NoAudioDevice {
 public:
  NoAudioDevice() { SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
  ~NoAudioDevice() { unsetenv("SDL_AUDIODRIVER"); }
};

// Makes a constant-level clip in memory, so no sound file is needed. The length follows the clip's
// own rate: the default 0.2 s gives a fifth of sampleRate samples.
std::shared_ptr<const AudioClip> Clip(std::string name, float seconds = 0.2f) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(c->sampleRate)), 0.5f);
  return c;
}

// One load of the scene's settings: the two managers and the screen with its buttons.
struct SettingsScene {
  explicit SettingsScene(World& world) : world(world) {
    auto& managers = world.CreateObject("Managers");
    audio = &managers.AddComponent<AudioManager>();
    vibro = &managers.AddComponent<VibroManager>();
    auto& screenObject = world.CreateObject("Settings");
    screenObject.AddComponent<ui::RectTransform>();
    screenObject.AddComponent<ScreenUI>();
    screen = &screenObject.AddComponent<SettingsUI>();
    screen->closeButton = &MakeButton("Close", screenObject);
    screen->soundsButton = &MakeButton("Sound", screenObject);
    screen->soundsLabel = &MakeLabel(*screen->soundsButton);
    screen->vibroButton = &MakeButton("Vibration", screenObject);
    screen->vibroLabel = &MakeLabel(*screen->vibroButton);
    screen->soundsMark = &screen->soundsLabel->gameObject().AddComponent<ui::Image>();
    screen->motionButton = &MakeButton("Motion", screenObject);
    screen->motionLabel = &MakeLabel(*screen->motionButton);
  }
  // The three components share one object, which Press() relies on when it looks up the ui::Button
  // beside the GameButton.
  GameButton& MakeButton(const char* name, GameObject& parent) {
    auto& go = world.CreateObject(name, &parent.transform());
    go.AddComponent<ui::RectTransform>();
    go.AddComponent<ui::Button>();
    return go.AddComponent<GameButton>();
  }
  LabelUI& MakeLabel(GameButton& button) {
    auto& go = world.CreateObject("State", &button.transform());
    go.AddComponent<ui::RectTransform>();
    // A starting text that the screen writes over: the motion label, made the same way, reads OFF
    // after the first frame.
    go.AddComponent<ui::Text>().text = "ON";
    return go.AddComponent<LabelUI>();
  }
  // Calls the click handler directly, with no hit test or pointer position. Run a frame first, or
  // the GameButton has not yet bound its click.
  static void Press(GameButton& button) { button.GetComponent<ui::Button>()->OnPointerClick({}); }
  std::string SoundText() const { return screen->soundsLabel->TextContent(); }
  std::string VibroText() const { return screen->vibroLabel->TextContent(); }
  bool VibroShown() const { return screen->vibroButton->gameObject().activeSelf(); }

  // Borrowed from the world that was passed in. After NewWorld() an older scene refers to a
  // destroyed world, so the restart tests build a second scene and leave the first alone.
  World& world;
  AudioManager* audio;
  VibroManager* vibro;
  SettingsUI* screen;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done once per test and not in NewWorld(), so that settings written before a restart are
    // still there after it.
    Prefs::UseMemory();
    previous_ = DeviceHaptics::SetCurrent(&haptics);
    NewWorld();
  }
  void TearDown() override {
    // The world goes first, while the fake is still current, so nothing in it is torn down against
    // the previous device.
    world.reset();
    DeviceHaptics::SetCurrent(previous_);
  }
  // A new process as far as the game can tell: nothing survives but the store.
  void NewWorld() {
    // Dropped before the next one is built. With the assignment alone, make_unique would construct
    // the new world while the old one was still alive.
    world.reset();
    world = std::make_unique<World>();
    world->Service<Content>().SetAssetsFolder(KLONKARO_TEST_DATA);  // no sounds.json there
  }
  void Frames(int n) {
    // A frame is 0.02 s, so ten frames make 0.2 s.
    for (int i = 0; i < n; ++i) world->Tick(0.02);
  }
  AudioService& audio() { return world->Service<AudioService>(); }

  // Declared before world, so the driver variable is set before a world exists and is removed
  // after the last one is gone.
  NoAudioDevice noDevice_;
  FakeHaptics haptics;
  std::unique_ptr<World> world;

 private:
  DeviceHaptics* previous_ = nullptr;
};

TEST_F(SettingsTest, FreshInstallReadsOnForBothAtFullVolume) {
  SettingsScene scene(*world);
  Frames(1);
  EXPECT_EQ(scene.SoundText(), "ON");
  EXPECT_EQ(scene.VibroText(), "ON");
  EXPECT_EQ(audio().masterVolume(), 1.0f);
  EXPECT_TRUE(scene.VibroShown());
  EXPECT_EQ(scene.screen->soundsMark->color, scene.screen->onColor);
  // The managers make themselves reachable through Game's static pointers, which must refer to the
  // components of this scene.
  EXPECT_EQ(Game::audio.get(), scene.audio);
  EXPECT_EQ(Game::vibro.get(), scene.vibro);
}

TEST_F(SettingsTest, SoundOffSilencesAtOnceAndStaysOffAfterARestart) {
  {
    SettingsScene scene(*world);
    Frames(1);
    SettingsScene::Press(*scene.screen->soundsButton);
    // No frame runs between the press and this check, so the volume has to change inside the click
    // itself.
    EXPECT_EQ(audio().masterVolume(), 0.0f);
    EXPECT_EQ(scene.SoundText(), "OFF");
    EXPECT_EQ(scene.VibroText(), "ON");
    EXPECT_EQ(scene.screen->soundsMark->color, scene.screen->offColor);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::store().GetInt("sounds_enabled", -1), 0);
  }
  NewWorld();
  ASSERT_EQ(audio().masterVolume(), 1.0f);  // a new world starts loud...
  SettingsScene again(*world);              // ...until the manager applies the setting
  // Still no frame since the scene was built: the manager reads the stored setting as it is added,
  // before a first tick could let a sound through.
  EXPECT_EQ(audio().masterVolume(), 0.0f);
  Frames(1);
  EXPECT_EQ(again.SoundText(), "OFF");
  SettingsScene::Press(*again.screen->soundsButton);
  EXPECT_EQ(audio().masterVolume(), 1.0f);
  EXPECT_EQ(again.SoundText(), "ON");
}

TEST_F(SettingsTest, VibrationSwitchIsStoredAndStopsTheTaps) {
  SettingsScene scene(*world);
  Frames(1);
  scene.vibro->PlayLite();
  scene.vibro->PlayMedium();
  EXPECT_EQ(haptics.pops, 2);
  SettingsScene::Press(*scene.screen->vibroButton);  // its own tap comes while still on
  // Two direct taps plus the button's own make 3. Had the switch been turned off before the tap,
  // the count would have stayed at 2.
  EXPECT_EQ(haptics.pops, 3);
  EXPECT_EQ(scene.VibroText(), "OFF");
  EXPECT_FALSE(scene.vibro->IsVibroEnabled());
  EXPECT_EQ(Prefs::store().GetInt("vibro_enabled", -1), 0);
  scene.vibro->PlayLite();
  SettingsScene::Press(*scene.screen->closeButton);
  // Neither the direct call nor the close button's tap gets through, so the count stays at 3.
  EXPECT_EQ(haptics.pops, 3);

  NewWorld();
  SettingsScene again(*world);
  EXPECT_FALSE(again.vibro->IsVibroEnabled());
  EXPECT_EQ(haptics.inits, 1);  // once per process, not per load
}

TEST_F(SettingsTest, ReducedMotionStartsOffAndIsStored) {
  SettingsScene scene(*world);
  Frames(1);
  EXPECT_EQ(scene.screen->motionLabel->TextContent(), "OFF");
  SettingsScene::Press(*scene.screen->motionButton);
  EXPECT_EQ(scene.screen->motionLabel->TextContent(), "ON");
  // Asked of the class with no TimeManager in the world, so the setting does not depend on such a
  // component being there.
  EXPECT_TRUE(TimeManager::IsReducedMotion());

  NewWorld();
  SettingsScene again(*world);
  Frames(1);
  EXPECT_EQ(again.screen->motionLabel->TextContent(), "ON");
}

TEST_F(SettingsTest, WithoutAVibratorTheButtonHidesAndNothingPlaysWhateverTheSetting) {
  // Set before the scene is built, so the manager and the screen see a device without a vibrator
  // from the start.
  haptics.vibrator = false;
  SettingsScene scene(*world);
  Frames(1);
  EXPECT_FALSE(scene.VibroShown());
  EXPECT_FALSE(scene.vibro->isVibroAvailable());
  // The pass with true matters most: the setting allows taps, yet none arrive, so the missing
  // vibrator overrides it.
  for (bool enabled : {true, false}) {
    scene.vibro->SetVibroEnabled(enabled);
    scene.vibro->PlayLite();
    scene.vibro->PlayMedium();
  }
  EXPECT_EQ(haptics.pops, 0);
}

TEST_F(SettingsTest, ButtonWithVibrationOffStillClicks) {
  SettingsScene scene(*world);
  // SetClip() below takes a name, so the clip is registered with the audio service under that same
  // name.
  audio().AddClip(Clip("click"));
  auto& go = world->CreateObject("Play");
  go.AddComponent<ui::RectTransform>();
  go.AddComponent<ui::Button>();
  auto& button = go.AddComponent<GameButton>();
  auto& click = go.AddComponent<AudioSource>();
  click.SetClip("click");
  button.sfx = &click;
  int actions = 0;
  button.action = [&] { ++actions; };
  Frames(1);

  SettingsScene::Press(button);
  EXPECT_EQ(haptics.pops, 1);
  scene.vibro->SetVibroEnabled(false);
  // No frame passes between the two presses, so the 0.2 s clip would still be playing from the
  // first. Stopping it means that isPlaying() below can be true only because of the second press.
  click.Stop();
  SettingsScene::Press(button);
  EXPECT_EQ(haptics.pops, 1);
  EXPECT_TRUE(click.isPlaying());
  EXPECT_EQ(actions, 2);
}

TEST_F(SettingsTest, SettingsButtonOpensTheScreenOfTheLoadedGameUI) {
  SettingsScene scene(*world);
  // Hidden before the first frame, so the press has to activate the object as well as show the
  // screen.
  scene.screen->gameObject().SetActive(false);
  auto& ui = world->CreateObject("GameUI").AddComponent<GameUI>();
  // The gear button is given no screen of its own; this field is the link through which it finds
  // one.
  ui.settings = scene.screen;
  auto& open = scene.MakeButton("Gear", world->CreateObject("Canvas"));
  open.gameObject().AddComponent<SettingsButton>();
  Frames(1);
  SettingsScene::Press(open);
  EXPECT_TRUE(scene.screen->gameObject().activeSelf());
  EXPECT_TRUE(scene.screen->GetComponent<ScreenUI>()->isShown());
  // The first frame with the screen active. Its close button needs it to bind the click that the
  // next press uses.
  Frames(1);
  SettingsScene::Press(*scene.screen->closeButton);
  EXPECT_FALSE(scene.screen->GetComponent<ScreenUI>()->isShown());
}

TEST_F(SettingsTest, SettingsHoldAFightUntilClosedAndLeaveTheHubRunning) {
  SettingsScene scene(*world);
  TimeManager& time = world->CreateObject("Time").AddComponent<TimeManager>();
  Frames(1);
  time.StartTimer();
  // The HUD state decides whether opening the settings stops time: TimeLevel does, HUB further
  // down does not.
  GameHudState::Set(HudState::TimeLevel);
  scene.screen->Show();
  Frames(10);
  EXPECT_EQ(Time::timeScale(), 0);
  // Ten frames of 0.02 s have passed, but at time scale 0 the timer gains nothing. After closing,
  // the same ten frames add the full 0.2 s.
  EXPECT_NEAR(time.GetTimer(), 0, 1e-4f);
  SettingsScene::Press(*scene.screen->closeButton);
  EXPECT_EQ(Time::timeScale(), 1);
  Frames(10);
  EXPECT_NEAR(time.GetTimer(), 0.2f, 1e-3f);

  GameHudState::Set(HudState::HUB);
  scene.screen->Show();
  EXPECT_EQ(Time::timeScale(), 1);
  // Hiding a screen that had not stopped time must leave the scale at 1 too.
  scene.screen->Hide();
  EXPECT_EQ(Time::timeScale(), 1);
}

// The development environment is the program's --dev flag, which only a program run sets.
TEST(SettingsDevTest, UnderDevNothingVibratesAndTheButtonHides) {
  NoAudioDevice noDevice;
  FakeHaptics haptics;
  DeviceHaptics* previous = DeviceHaptics::SetCurrent(&haptics);
  // This flag is static and outlasts a world, so it is cleared here and again at the end to keep
  // this test and its neighbours independent.
  VibroManager::isInited = false;
  {
    // Declared before the app, so the folder is removed after the app has shut down. The inner
    // scope ends both while the fake device is still current.
    testing::ScratchDir data;
    AppOptions options = testing::Headless(data.path());
    options.dev = true;
    App app(options);
    SettingsScene scene(app.world());
    for (int i = 0; i < 2; ++i) app.world().Tick(0.02);
    EXPECT_FALSE(scene.VibroShown());
    EXPECT_FALSE(scene.vibro->isVibroAvailable());
    // The stored choice stays on; it is availability that the dev flag takes away, which is why
    // the button hides and the tap is dropped.
    EXPECT_TRUE(scene.vibro->IsVibroEnabled());
    scene.vibro->PlayLite();
    EXPECT_EQ(haptics.pops, 0);
  }
  Prefs::UseMemory();
  DeviceHaptics::SetCurrent(previous);
  VibroManager::isInited = false;
}

TEST_F(SettingsTest, SfxPicksEachClipAboutEquallyAndIsSilentWithout) {
  for (const char* name : {"a", "b", "c"}) audio().AddClip(Clip(name));
  auto& go = world->CreateObject("Sfx");
  auto& source = go.AddComponent<AudioSource>();
  auto& sfx = go.AddComponent<SFX>();
  sfx.source = &source;
  // With no clips to choose from, Play() returns -1 as its index and leaves the source silent.
  EXPECT_EQ(sfx.Play(), -1);
  EXPECT_FALSE(source.isPlaying());

  sfx.clips = {"a", "b", "c"};
  // A fixed seed makes the sequence of picks, and so the counts, repeat on each run.
  Random::InitState(7);
  std::array<int, 3> counts{};
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) {
    int index = sfx.Play();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    ++counts[static_cast<size_t>(index)];
  }
  // An even split is 1000 each, so 880 to 1120 passes. The standard deviation is about 26, which
  // puts the limit more than four deviations away.
  for (int count : counts) EXPECT_NEAR(count, kPlays / 3, 120);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SettingsTest, HideDuringOnboardingShowsFromTheFourthCompletedLevel) {
  auto& save = world->CreateObject("Save").AddComponent<SaveManager>();
  for (int completed : {3, 4}) {
    // Set before the component is added, with a new object on each pass: 3 completed levels hide
    // it and 4 leave it showing.
    save.SetCompletedLevels(completed);
    auto& go = world->CreateObject("Arena");
    go.AddComponent<HideDuringOnboarding>();
    Frames(1);
    EXPECT_EQ(go.activeSelf(), completed >= 4) << completed;
  }
}

TEST_F(SettingsTest, LoadSceneButtonLoadsItsSceneAndIgnoresAMissingOne) {
  world->Service<Content>().AddTemplate("scenes/Other", R"({ "objects": [ { "name": "Marker" } ] })");
  auto& go = world->CreateObject("Button");
  go.AddComponent<ui::RectTransform>();
  auto& button = go.AddComponent<ui::Button>();
  auto& loader = go.AddComponent<LoadSceneButton>();
  loader.sceneName = "Nowhere";
  Frames(1);
  {
    LogCapture log;
    button.OnPointerClick({});
    EXPECT_FALSE(world->sceneLoadPending());
    // The missing scene costs exactly one log line and leaves no load pending, so the current
    // scene goes on.
    ASSERT_EQ(log.lines().size(), 1u);
  }
  loader.sceneName = "Other";
  // The same button works after the failed try, because the scene name is read at the click. The
  // load itself finishes within the next frame.
  button.OnPointerClick({});
  Frames(1);
  EXPECT_EQ(world->sceneName(), "Other");
  EXPECT_NE(world->Find("Marker"), nullptr);
}

TEST_F(SettingsTest, ExitGameButtonAsksThePlatformToQuit) {
  SdlOperatingSystem os(nullptr);
  OperatingSystem* previous = OperatingSystem::SetCurrent(&os);
  auto& go = world->CreateObject("Exit");
  go.AddComponent<ui::RectTransform>();
  go.AddComponent<ui::Button>();
  auto& button = go.AddComponent<GameButton>();
  // There is no VibroManager in this world, so the button must not ask for a tap.
  button.isVibro = false;
  go.AddComponent<ExitGameButton>();
  Frames(1);
  EXPECT_FALSE(os.quitRequested());
  SettingsScene::Press(button);
  EXPECT_TRUE(os.quitRequested());
  // Restored before os leaves scope, or the current pointer would dangle. The checks above are
  // EXPECTs, which do not return early, so a failed one still gets here.
  OperatingSystem::SetCurrent(previous);
}

}  // namespace
}  // namespace klonkaro
