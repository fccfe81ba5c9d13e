/*
 * Checks playback through the audio service and its sources, mostly without a sound device. The
 * fixture names a driver that does not exist, so ticking the world is what moves sound forward,
 * and lengths can be checked exactly. The last test opens SDL's dummy device and uses the game's
 * own assets.
 */
#include "platform/audio/audio_service.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

// Picks SDL's audio driver for one test and restores the environment after it.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    // Tells an unset variable from one set to an empty string, so the destructor can restore
    // either state.
    had_ = old != nullptr;
    // Copied, because the pointer from SDL_getenv may not survive the SDL_setenv below.
    if (old) old_ = old;
    SDL_setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (had_) {
      SDL_setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

std::shared_ptr<const AudioClip> Clip(std::string name, float seconds, int rate) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = rate;
  // The clip's length is its sample count over its rate: 0.1 s at 48000 Hz would be 4800 samples.
  c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.5f);
  return c;
}

// No device: the deterministic path, where the frame loop advances the mixer.
class SilentAudioTest : public ::testing::Test {
 protected:
  // Members are built in this order, and it matters: the driver must be chosen and the log
  // capturing before the audio service starts.
  AudioDriver driver{"no-such-driver"};
  LogCapture log;
  World world;
  AudioService& audio = [this]() -> AudioService& {
    world.Service<Content>().SetAssetsFolder(KLONKARO_TEST_DATA);  // no sounds.json there
    return world.Service<AudioService>();
  }();
  void SetUp() override {
    audio.AddClip(Clip("beep", 0.1f, audio.sampleRate()));
    audio.AddClip(Clip("hum", 0.05f, audio.sampleRate()));
  }
  AudioSource& Source() { return world.CreateObject("Speaker").AddComponent<AudioSource>(); }
  // Ticks 10 ms at a time. Adding 0.5 rounds to the nearest count, so a product just under a whole
  // number does not lose a tick.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) world.Tick(0.01);
  }
};

TEST_F(SilentAudioTest, WithoutADeviceOneInfoLineIsLoggedAndSoundsStillEndOnTime) {
  EXPECT_FALSE(audio.deviceOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[0].text.rfind("Audio: no sound device", 0), 0u) << log.lines()[0].text;

  world.time().timeScale = 0;  // sound runs on real time
  // The beep lasts 0.1 s: 0.05 s play, the 0.2 s pause adds nothing, and 0.07 s more makes 0.12 s,
  // past the end.
  auto id = audio.Play(audio.Clip("beep"));
  Seconds(0.05);
  EXPECT_TRUE(audio.IsPlaying(id));
  audio.SetPaused(true);
  Seconds(0.2);
  EXPECT_TRUE(audio.IsPlaying(id));  // paused voices hold their place
  audio.SetPaused(false);
  Seconds(0.07);
  EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioTest, SourcePlaysStopsLoopsAndOneShotsEnd) {
  AudioSource& s = Source();
  s.SetClip("beep");
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());

  s.SetLoop(true);
  s.Play();
  Seconds(0.5);
  EXPECT_TRUE(s.isPlaying());
  // Clearing the loop affects the voice already playing: it finishes its current pass, at most 0.1
  // s, within the 0.15 s below.
  s.SetLoop(false);
  Seconds(0.15);
  EXPECT_FALSE(s.isPlaying());

  s.PlayOneShot("hum", 0.5f);
  EXPECT_TRUE(s.isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudioTest, DisablingTheSourceSilencesItAndPlayOnAwakePlaysOnEnable) {
  AudioSource& s = Source();
  s.SetClip("beep");
  s.SetLoop(true);
  s.SetPlayOnAwake(true);
  // Switching off and on again produces the enable that playOnAwake reacts to.
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot("hum");
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudioTest, UnknownClipsPlayNothingAndAreReportedOnce) {
  AudioSource& s = Source();
  s.SetClip("missing");
  // Drops earlier lines, such as the fixture's message about the missing device, so the count
  // below covers just the three attempts to play.
  log.Take();
  s.Play();
  s.Play();
  s.PlayOneShot("missing");
  EXPECT_FALSE(s.isPlaying());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio: no sound named 'missing'"));
}

TEST_F(SilentAudioTest, ContentCreatesSourcesByNameWithTheirFields) {
  world.Service<Content>().AddTemplate("templates/Speaker", R"({ "name": "Speaker", "components": [
      { "type": "AudioSource", "clip": "beep", "volume": 0.25, "loop": true, "playOnAwake": true } ] })");
  GameObject& go = world.Instantiate(world.Service<Content>().Template("templates/Speaker"));
  auto* s = go.GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), "beep");
  EXPECT_EQ(s->volume(), 0.25f);
  EXPECT_TRUE(s->loop());
  EXPECT_TRUE(s->isPlaying());
}

#ifndef __EMSCRIPTEN__  // the browser's SDL has no dummy driver
TEST(AudioDeviceTest, TheDummyDeviceOpensAndTheGameSoundsAreRenderedAtItsRate) {
  AudioDriver driver("dummy");
  LogCapture log;
  World world;
  world.Service<Content>().SetAssetsFolder(std::string(KLONKARO_TEST_DATA) + "/../../assets");
  AudioService& audio = world.Service<AudioService>();
  ASSERT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(log.lines().empty());
  auto hit = audio.Clip("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->sampleRate, audio.sampleRate());
  auto id = audio.Play(hit, 1, true);
  EXPECT_TRUE(audio.IsPlaying(id));
  audio.SetMasterVolume(0.5f);
  audio.SetMuted(true);
  EXPECT_EQ(audio.masterVolume(), 0.5f);
  EXPECT_TRUE(audio.muted());
  audio.Stop(id);
  EXPECT_FALSE(audio.IsPlaying(id));
}
#endif

}  // namespace
}  // namespace klonkaro
