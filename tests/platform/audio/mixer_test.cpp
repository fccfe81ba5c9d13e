/*
 * Plays short clips with known samples, pulls a few frames and compares them with sums worked out
 * by hand. Nothing runs in real time: a voice moves on when a test calls Mix, so the frames asked
 * for decide where it stands in its clip. The fixture tests use a mono mixer; the format tests
 * build their own.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace klonkaro {
namespace {

// The default rate matches the fixture's mixer, so a voice adds its sample times the volumes, with
// no resampling.
std::shared_ptr<const AudioClip> Constant(float value, size_t samples, int rate = 100) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  c->samples.assign(samples, value);
  return c;
}

// Mono output at the clips' rate, so one output frame is one clip sample.
class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer{100, 1};
  std::vector<float> Mix(int frames) {
    // 99 lies outside the clamped range, so a frame left unwritten shows up in the comparison.
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
};

TEST_F(MixerTest, VoicesSumAndTheSumIsClamped) {
  mixer.Play(Constant(0.25f, 10), 1, false);
  mixer.Play(Constant(0.5f, 10), 1, false);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.75f);
  // 0.25 + 0.5 + 0.5 = 1.25 clamps to 1. The three -1 voices below bring the sum to -1.75, which
  // clamps to -1.
  mixer.Play(Constant(0.5f, 10), 1, false);
  EXPECT_FLOAT_EQ(Mix(1)[0], 1.0f);
  mixer.Play(Constant(-1, 10), 1, false);
  mixer.Play(Constant(-1, 10), 1, false);
  mixer.Play(Constant(-1, 10), 1, false);
  EXPECT_FLOAT_EQ(Mix(1)[0], -1.0f);
}

TEST_F(MixerTest, OneShotEndsAfterItsLastSampleWhileALoopGoesOn) {
  auto once = mixer.Play(Constant(0.5f, 3), 1, false);
  auto loop = mixer.Play(Constant(0.25f, 2), 1, true);
  std::vector<float> out = Mix(5);
  EXPECT_EQ(out, (std::vector<float>{0.75f, 0.75f, 0.75f, 0.25f, 0.25f}));
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_EQ(mixer.voiceCount(), 1u);
  // Five frames left the two-sample loop at its second sample, so two more are enough to run it
  // out.
  mixer.SetLoop(loop, false);
  Mix(2);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(Mix(1)[0], 0.0f);  // silence overwrites the buffer
}

TEST_F(MixerTest, VoiceAndMasterVolumesScaleAndMuteSilencesWithoutStopping) {
  auto id = mixer.Play(Constant(0.8f, 100), 0.5f, false);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.4f);
  mixer.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.2f);
  mixer.SetVolume(id, 2);  // clamped to 1
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.4f);
  mixer.SetMuted(true);
  EXPECT_EQ(Mix(1)[0], 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.SetMuted(false);
  mixer.SetMasterVolume(-3);
  EXPECT_EQ(mixer.masterVolume(), 0.0f);
}

TEST_F(MixerTest, StopEndsOneVoiceAndStaleIdsAreHarmless) {
  auto a = mixer.Play(Constant(0.25f, 10), 1, true);
  auto b = mixer.Play(Constant(0.5f, 10), 1, true);
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
  mixer.Stop(a);
  mixer.SetVolume(a, 1);
  auto c = mixer.Play(Constant(0.125f, 10), 1, true);
  EXPECT_NE(c, a);  // ids are never reused
  mixer.StopAll();
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_FALSE(mixer.IsPlaying(c));
  // A null or an empty clip starts no voice and gives id 0.
  EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
  EXPECT_EQ(mixer.Play(Constant(1, 0), 1, false), 0u);
  EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST_F(MixerTest, PauseHoldsEveryVoiceInPlace) {
  auto id = mixer.Play(Constant(0.5f, 2), 1, false);
  mixer.SetPaused(true);
  // Ten frames outlast the two-sample clip, so a pause that still advanced voices would end this
  // one.
  EXPECT_EQ(Mix(10), std::vector<float>(10, 0.0f));
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.SetPaused(false);
  EXPECT_EQ(Mix(3), (std::vector<float>{0.5f, 0.5f, 0.0f}));
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(MixerFormatTest, ClipsOfAnotherRateAreResampledAndEveryChannelGetsTheVoice) {
  Mixer mixer(200, 2);
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 100;
  clip->samples = {0.0f, 1.0f};
  mixer.Play(clip, 1, false);
  std::vector<float> out(8, 99.0f);
  mixer.Mix(out.data(), 4);
  // Half a clip sample per frame puts the frames at 0, 0.5, 1 and 1.5. The last lies between the
  // final 1 and silence, hence 0.5.
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0.5f, 0.5f, 1, 1, 0.5f, 0.5f}));
}

TEST(MixerFormatTest, VoicesBeyondTheLimitReplaceTheOldestOneShotNeverALoop) {
  Mixer mixer(100, 1);
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(10, 0.01f);
  auto loop = mixer.Play(clip, 1, true);
  auto firstShot = mixer.Play(clip, 1, false);
  // Starts at 2 because the loop and firstShot already hold two voices. The next Play finds the
  // mixer full and evicts firstShot, although the loop is older.
  for (size_t i = 2; i < Mixer::kMaxVoices; ++i) mixer.Play(clip, 1, false);
  auto extra = mixer.Play(clip, 1, false);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(firstShot));
  EXPECT_TRUE(mixer.IsPlaying(extra));
}

}  // namespace
}  // namespace klonkaro
