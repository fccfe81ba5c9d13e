/*
 * Renders the sounds described in a JSON text to clips, ahead of playback. Render checks the
 * document, ReadLayer turns each layer into a validated Layer, and RenderLayer adds its samples
 * into the sound's shared buffer. The Reader carries the text that says where in the document a
 * value stands, so the errors name sound, layer and field. The first error throws ContentError and
 * no clips are returned. The output depends only on the text and the sample rate, noise included.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/engine/reflect_context.h"

namespace klonkaro {

namespace {

using Json = nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxDuration = 5;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A value gliding from one end to the other, with u running from 0 to 1. The glide is by equal
// ratios, as pitch is heard: 200 to 800 is at 400 when u is 0.5, not 500. Equal ends return early,
// which also keeps the default 0, 0 from dividing by zero.
struct Sweep {
  float from = 0, to = 0;
  float At(float u) const { return from == to ? from : from * std::pow(to / from, u); }
};

// One sound source within a sound. Times are in seconds and sweeps in Hz; an attack, decay or
// release of 0 switches that part of the envelope off.
struct Layer {
  Wave wave = Wave::Sine;
  float start = 0, duration = 0, volume = 1, attack = 0.002f, decay = 0, release = 0.005f;
  Sweep frequency;
  std::optional<Sweep> lowpass;
};

// Reads checked fields of one JSON object. It holds a reference to that object, which must outlive
// it.
class Reader {
 public:
  Reader(const Json& json, std::string where) : json_(json), where_(std::move(where)) {}
  [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
    throw ContentError(where_ + ", field '" + std::string(field) + "': " + std::string(what));
  }
  const Json* Find(const char* field) const {
    auto it = json_.find(field);
    return it == json_.end() ? nullptr : &*it;
  }
  float Number(const char* field, float fallback, float min, float max) const {
    const Json* j = Find(field);
    if (!j) return fallback;
    return Check(field, *j, min, max);
  }
  // A single number becomes a sweep with equal ends, which is a constant value; an absent field
  // gives nullopt, so the caller decides whether it was required.
  std::optional<Sweep> ReadSweep(const char* field, float min, float max) const {
    const Json* j = Find(field);
    if (!j) return std::nullopt;
    if (j->is_array() && j->size() == 2)
      return Sweep{Check(field, (*j)[0], min, max), Check(field, (*j)[1], min, max)};
    if (j->is_array()) Fail(field, "expected a number or [from, to]");
    float v = Check(field, *j, min, max);
    return Sweep{v, v};
  }

 private:
  float Check(const char* field, const Json& j, float min, float max) const {
    if (!j.is_number()) Fail(field, "expected a number");
    double v = j.get<double>();
    // The test is negated so that a NaN, which fails both comparisons, is refused as well.
    if (!(v >= min && v <= max))
      Fail(field, "expected " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<float>(v);
  }
  const Json& json_;
  std::string where_;
};

Layer ReadLayer(const Json& json, const std::string& where, int sampleRate) {
  if (!json.is_object()) throw ContentError(where + ": expected an object");
  Reader r(json, where);
  Layer l;
  const Json* wave = r.Find("wave");
  if (!wave || !wave->is_string()) r.Fail("wave", "expected sine, square, triangle, saw or noise");
  static constexpr std::pair<std::string_view, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                                 {"square", Wave::Square},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"saw", Wave::Saw},
                                                                 {"noise", Wave::Noise}};
  auto it = std::find_if(std::begin(kWaves), std::end(kWaves),
                         [&](const auto& w) { return w.first == wave->get<std::string>(); });
  if (it == std::end(kWaves)) r.Fail("wave", "expected sine, square, triangle, saw or noise");
  l.wave = it->second;
  if (!r.Find("duration")) r.Fail("duration", "missing");
  // The lower bound of a millisecond keeps the division by duration in RenderLayer away from zero.
  l.duration = r.Number("duration", 0, 1e-3f, kMaxDuration);
  l.start = r.Number("start", 0, 0, kMaxDuration);
  l.volume = r.Number("volume", 1, 0, 1);
  l.attack = r.Number("attack", l.attack, 0, kMaxDuration);
  l.decay = r.Number("decay", 0, 0, 100);
  l.release = r.Number("release", l.release, 0, kMaxDuration);
  // Frequencies stop at half the sample rate, since higher ones would fold back as wrong pitches.
  // The lower limit of 1 keeps Sweep::At from dividing by zero.
  const float nyquist = static_cast<float>(sampleRate) / 2;
  auto frequency = r.ReadSweep("frequency", 1, nyquist);
  // Noise does not use the phase, so it needs no frequency; its sweep then stays at 0 and the
  // phase never moves.
  if (l.wave != Wave::Noise && !frequency) r.Fail("frequency", "missing");
  if (frequency) l.frequency = *frequency;
  // The cutoff may lie far above the audible range: near the upper limit the filter lets the
  // signal through almost unchanged.
  l.lowpass = r.ReadSweep("lowpass", 1, 1e6f);
  return l;
}

// Adds one layer to out, sample by sample: oscillator, then envelope and volume, then the optional
// low-pass. The phase counts cycles and stays in 0..1.
void RenderLayer(const Layer& l, int sampleRate, uint32_t seed, std::vector<float>& out) {
  const auto first = static_cast<size_t>(std::lround(l.start * static_cast<float>(sampleRate)));
  const auto count = static_cast<size_t>(std::lround(l.duration * static_cast<float>(sampleRate)));
  const double rate = sampleRate;
  double phase = 0, filtered = 0;
  uint32_t noise = seed ? seed : 1;  // xorshift stays at 0 forever
  // Start and duration are rounded separately from the total length, so their sum can pass the end
  // of the buffer by a sample; the second test stops there.
  for (size_t k = 0; k < count && first + k < out.size(); ++k) {
    const float t = static_cast<float>(static_cast<double>(k) / rate);
    const float u = t / l.duration;
    float osc = 0;
    switch (l.wave) {
      case Wave::Sine:
        osc = static_cast<float>(std::sin(kTwoPi * phase));
        break;
      case Wave::Square:
        osc = phase < 0.5 ? 1.0f : -1.0f;
        break;
      case Wave::Triangle:
        // Starts at 1, falls to -1 at phase 0.5 and rises again.
        osc = static_cast<float>(4 * std::fabs(phase - 0.5) - 1);
        break;
      case Wave::Saw:
        osc = static_cast<float>(2 * phase - 1);
        break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Maps the 32-bit state to about -1..1.
        osc = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        break;
    }
    // The phase is summed step by step rather than computed from t, so a changing frequency bends
    // the wave without jumps. At 440 Hz and 48000 samples a second each step is about 0.0092
    // cycles.
    phase += l.frequency.At(u) / rate;
    phase -= std::floor(phase);

    // The attack rises linearly: with 0.002 s the level is 0.5 after 0.001 s.
    float env = l.attack > 0 && t < l.attack ? t / l.attack : 1.0f;
    // After the attack the level falls exponentially, to about 0.37 once decay seconds have
    // passed.
    if (l.decay > 0 && t > l.attack) env *= std::exp(-(t - l.attack) / l.decay);
    const float remaining = l.duration - t;
    // The release multiplies whatever level is left, so the layer fades to zero at its end even in
    // mid-decay. With 0.001 s remaining of a 0.005 s release the factor is 0.2.
    if (l.release > 0 && remaining < l.release) env *= std::max(remaining, 0.0f) / l.release;

    double x = osc * env * l.volume;
    if (l.lowpass) {
      // Share of the gap to the input that the filter closes per sample: a cutoff of 1000 Hz at
      // 48000 samples a second gives about 0.123. It is worked out anew each time because the
      // cutoff can sweep.
      const double a = 1 - std::exp(-kTwoPi * l.lowpass->At(u) / rate);
      filtered += a * (x - filtered);
      x = filtered;
    }
    out[first + k] += static_cast<float>(x);
  }
}

}  // namespace

std::map<std::string, std::shared_ptr<AudioClip>> SoundSynth::Render(std::string_view text,
                                                                     std::string_view file, int sampleRate) {
  const std::string f(file);
  // Parsing with exceptions off yields a discarded value on bad input, which is turned into a
  // ContentError here.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ContentError(f + ": not valid JSON");
  auto sounds = json.find("sounds");
  if (!json.is_object() || sounds == json.end() || !sounds->is_object()) {
    throw ContentError(f + ": expected { \"sounds\": { name: sound } }");
  }
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
  for (const auto& [name, sound] : sounds->items()) {
    const std::string where = f + ": sound '" + name + "'";
    if (!sound.is_object()) throw ContentError(where + ": expected an object");
    Reader r(sound, where);
    const float volume = r.Number("volume", 1, 0, 1);
    const Json* layersJson = r.Find("layers");
    if (!layersJson || !layersJson->is_array() || layersJson->empty())
      r.Fail("layers", "expected a list of layers");
    std::vector<Layer> layers;
    float length = 0;
    for (size_t i = 0; i < layersJson->size(); ++i) {
      layers.push_back(ReadLayer((*layersJson)[i], where + ", layer " + std::to_string(i), sampleRate));
      // The sound lasts until its latest layer ends: a layer starting at 0.1 s and lasting 0.3 s
      // makes it at least 0.4 s long.
      length = std::max(length, layers.back().start + layers.back().duration);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    // The buffer starts as silence because the layers are added to it.
    clip->samples.assign(static_cast<size_t>(std::lround(length * static_cast<float>(sampleRate))), 0.0f);
    // Seeded by the sound's own name, so no sound changes when another is added.
    uint32_t seed = 2166136261u;
    // The cast keeps the hash the same whether char is signed or not.
    for (char ch : name) seed = (seed ^ static_cast<uint8_t>(ch)) * 16777619u;
    // The seed moves on for each layer, so two noise layers of one sound differ. Reordering layers
    // therefore changes their noise.
    for (const Layer& l : layers) RenderLayer(l, sampleRate, seed += 0x6D2B79F5u, clip->samples);
    // Clamping comes after the sound's volume, so layers that add up to 1.5 survive intact at
    // volume 0.5, as 0.75.
    for (float& s : clip->samples) s = mathf::Clamp(s * volume, -1.0f, 1.0f);
    clips[name] = std::move(clip);
  }
  return clips;
}

}  // namespace klonkaro
