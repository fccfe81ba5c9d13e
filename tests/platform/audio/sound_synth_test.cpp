/*
 * Renders sounds from JSON text and measures the samples instead of comparing them with stored
 * audio. Peak, Rms and Crossings reduce a stretch of samples to loudness or pitch, so the checks
 * allow for small changes in the waveform. Sample indexes follow from time times the rate passed
 * to Render. Further tests feed it malformed sounds and match the start of the error, then render
 * the game's own sound file and hold it to limits on length, level and edges.
 */
#include "platform/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/reflect_context.h"

namespace klonkaro {
namespace {

// Takes the largest absolute sample, so a negative swing counts as much as a positive one; an
// empty clip gives 0.
float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::fabs(s));
  return p;
}

// Covers [from, to). The range must not be empty, or the division is 0 / 0 and gives NaN.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Counts sign changes, with zero taken as positive. A wave crosses twice per period, so the count
// over a fixed time grows with its frequency.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(SoundSynthTest, LayersStartWhereToldAndTheClipLastsUntilTheLastEnds) {
  auto clips = SoundSynth::Render(R"({ "sounds": { "two": { "layers": [
      { "wave": "sine", "frequency": 50, "duration": 0.2, "release": 0 },
      { "wave": "square", "frequency": 20, "start": 0.25, "duration": 0.5, "volume": 0.5, "attack": 0, "release": 0 } ] } } })",
                                  "t.json", 1000);
  const AudioClip& c = *clips.at("two");
  EXPECT_EQ(c.name, "two");
  EXPECT_EQ(c.sampleRate, 1000);
  // At 1000 samples a second the first layer fills 0 to 199 and the second, from 0.25 s for 0.5 s,
  // fills 250 to 749. The windows below rest on this size, so a mismatch ends the test here.
  ASSERT_EQ(c.samples.size(), 750u);
  EXPECT_NEAR(c.length(), 0.75f, 1e-6);
  EXPECT_NEAR(Peak(c), 1.0f, 0.01);
  EXPECT_EQ(Rms(c.samples, 200, 250), 0.0f);  // the gap between the layers
  EXPECT_NEAR(Rms(c.samples, 300, 750), 0.5f, 1e-4);
}

TEST(SoundSynthTest, SweepsDecayAndFiltersShapeTheSound) {
  auto clips = SoundSynth::Render(R"({ "sounds": {
      "sweep": { "layers": [ { "wave": "sine", "frequency": [20, 80], "duration": 1 } ] },
      "decay": { "layers": [ { "wave": "triangle", "frequency": 100, "duration": 1, "decay": 0.1 } ] },
      "noise": { "layers": [ { "wave": "noise", "duration": 1 } ] },
      "muffled": { "layers": [ { "wave": "noise", "duration": 1, "lowpass": 100 } ] } } })",
                                  "t.json", 8000);
  const auto& sweep = clips.at("sweep")->samples;
  // Compares the last quarter second, near 80 Hz, with the first, near 20 Hz.
  EXPECT_GT(Crossings(sweep, 6000, 8000), 2 * Crossings(sweep, 0, 2000));
  const auto& decay = clips.at("decay")->samples;
  // The later window starts at 0.5 s, five times the decay of 0.1, when little of the sound is
  // left.
  EXPECT_LT(Rms(decay, 4000, 4800), 0.05f * Rms(decay, 0, 800));
  EXPECT_LT(Rms(clips.at("muffled")->samples, 0, 8000), 0.5f * Rms(clips.at("noise")->samples, 0, 8000));
  // Without this lower bound a filter that returned silence would pass the check above.
  EXPECT_GT(Rms(clips.at("muffled")->samples, 0, 8000), 0.01f);
  // Here the noise is rendered without its sibling sounds, so its samples must not depend on what
  // else the text holds either.
  auto again = SoundSynth::Render(
      R"({ "sounds": { "noise": { "layers": [ { "wave": "noise", "duration": 1 } ] } } })", "t.json", 8000);
  EXPECT_EQ(again.at("noise")->samples, clips.at("noise")->samples);  // the same every start
}

TEST(SoundSynthTest, BadSoundsAreRefusedNamingTheSoundLayerAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (
      Case c : {
          Case{"{}", "s.json: expected { \"sounds\": { name: sound } }"},
          Case{R"({ "sounds": { "a": { "layers": [] } } })",
               "s.json: sound 'a', field 'layers': expected a list"},
          Case{R"({ "sounds": { "a": { "layers": [ { "wave": "organ", "duration": 1 } ] } } })",
               "s.json: sound 'a', layer 0, field 'wave': expected sine, square"},
          Case{R"({ "sounds": { "a": { "layers": [ { "wave": "sine", "frequency": 5 } ] } } })",
               "s.json: sound 'a', layer 0, field 'duration': missing"},
          Case{
              R"({ "sounds": { "a": { "layers": [ { "wave": "sine", "frequency": 5, "duration": 60 } ] } } })",
              "s.json: sound 'a', layer 0, field 'duration': expected"},
          Case{R"({ "sounds": { "a": { "layers": [ { "wave": "sine", "duration": 1 } ] } } })",
               "s.json: sound 'a', layer 0, field 'frequency': missing"},
          Case{
              R"({ "sounds": { "a": { "layers": [ { "wave": "saw", "duration": 1, "frequency": 30000 } ] } } })",
              "s.json: sound 'a', layer 0, field 'frequency': expected"},
          Case{
              R"({ "sounds": { "a": { "layers": [ { "wave": "saw", "duration": 1, "frequency": [1, 2, 3] } ] } } })",
              "s.json: sound 'a', layer 0, field 'frequency': expected a number or [from, to]"},
          Case{R"({ "sounds": { "a": { "volume": 2, "layers": [ { "wave": "noise", "duration": 1 } ] } } })",
               "s.json: sound 'a', field 'volume': expected"},
          Case{"{ \"sounds\": ", "s.json: not valid JSON"},
      }) {
    try {
      SoundSynth::Render(c.json, "s.json", 44100);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      // rfind with position 0 matches at the very start or nowhere, which makes this a prefix
      // check; the wording after the field name can vary.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(SoundSynthTest, TheGameSoundsAreShortAudibleClicklessAndDistinct) {
  std::ifstream in(std::string(KLONKARO_TEST_DATA) + "/../../assets/sounds.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  constexpr int kRate = 48000;
  auto clips = SoundSynth::Render(text.str(), "sounds.json", kRate);
  // Points into the clips owned by the map above, which must outlive it.
  std::vector<const AudioClip*> seen;
  for (const char* name : {"hit", "wallHit", "buttonClick", "coin", "win", "lose", "whoosh"}) {
    ASSERT_TRUE(clips.count(name)) << name;
    const AudioClip& c = *clips.at(name);
    EXPECT_EQ(c.sampleRate, kRate);
    EXPECT_GE(c.length(), 0.03f) << name;
    EXPECT_LE(c.length(), 1.5f) << name;
    EXPECT_GT(Peak(c), 0.2f) << name;
    EXPECT_LE(Peak(c), 1.0f) << name;
    // A sound that starts or ends far from zero jumps from or to silence, which is heard as a
    // click.
    EXPECT_LT(std::fabs(c.samples.front()), 0.05f) << name;
    EXPECT_LT(std::fabs(c.samples.back()), 0.02f) << name;
    // Comparing with the earlier clips covers each pair once.
    for (const AudioClip* other : seen) EXPECT_NE(c.samples, other->samples) << name << " / " << other->name;
    seen.push_back(&c);
  }
}

}  // namespace
}  // namespace klonkaro
