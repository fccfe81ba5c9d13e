/*
 * Draws its numbers from one shared four-word state, seeded with 0 until InitState replaces it.
 * NextBits advances that state, value and the integer Range shape its output, and the float Range
 * scales value. The integer Range and the two unit shapes may redraw, so calls consume varying
 * amounts of the stream; a replay needs the same seed and the same order of calls.
 */
#include "platform/core/random.h"

namespace klonkaro {
namespace {

struct State {
  uint32_t s[4];
};

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// seed is a local copy that SplitMix64 advances by reference, so a and b come from successive
// steps.
State Seeded(uint64_t seed) {
  // SplitMix64 spreads any seed, 0 included, over the whole state; xoshiro must not start at zero.
  uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
  return {{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
           static_cast<uint32_t>(b >> 32)}};
}

State& Global() {
  static State state = Seeded(0);
  return state;
}

// k must be 1..31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(uint64_t seed) {
  Global() = Seeded(seed);
}

uint32_t Random::NextBits() {
  uint32_t* s = Global().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  // These updates read words changed just above them, so reordering them would yield another
  // stream.
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widening before the subtraction avoids int overflow when the range spans more than half the
  // int values.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  uint64_t m = static_cast<uint64_t>(NextBits()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the number of surplus draws to reject: 4 for a span of 6.
    uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextBits()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    // A point of the cube lands in the ball with chance pi/6, about 52%, so two tries are typical.
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1) return p;
  }
}

}  // namespace klonkaro
