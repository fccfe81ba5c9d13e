/*
 * Simulates and draws a pool of particles. Update ages and moves the living ones, erases the
 * expired, and only then emits, so newborns are first moved on the next Update and the freed
 * places count towards maxParticles. Bursts, rates and outside calls all go through Emit, which
 * enforces that limit. Play resets the clock, the carried fraction and the random state but keeps
 * living particles.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/render_service.h"
#include "platform/render/shape_painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ParticleSystem);

namespace {
// A cycle shorter than this would make the emission loop spin.
constexpr float kMinDuration = 1e-3f;
}  // namespace

void ParticleBurst::Reflect(Visitor& v) {
  v.Field("time", time);
  v.Field("count", count);
}

void ParticleSystem::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("colorOverLifetime", colorOverLifetime);
  v.Field("sizeOverLifetime", sizeOverLifetime);
  v.Field("rateOverTime", rateOverTime);
  v.Field("rateOverDistance", rateOverDistance);
  v.Field("bursts", bursts);
  v.Field("maxParticles", maxParticles);
  v.Field("simulationSpace", simulationSpace);
  v.Field("randomSeed", randomSeed);
}

void ParticleSystem::Start() {
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  static uint32_t runs = 0;
  // The counter is shared by all systems, so with randomSeed at 0 each Play gets a different seed;
  // the unsigned product simply wraps.
  uint32_t seed = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 0x9e3779b9u * ++runs;
  // Xorshift never leaves a zero state, so zero must not be used.
  rng_ = seed != 0 ? seed : 1;
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Distance emission starts here; movement before Play emits nothing.
  lastPosition_ = transform().position();
}

void ParticleSystem::Stop() {
  playing_ = false;
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and the same sequence on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
  float angle = Random01() * 2 * mathf::kPi;
  Vector3 dir{std::cos(angle), 0, std::sin(angle)};
  Vector3 origin = simulationSpace == ParticleSpace::kWorld ? transform().position() : Vector3::zero();
  // A zero or negative lifetime gives a particle that the next Update erases.
  particles_.push_back({origin, dir * startSpeed, 0, std::max(startLifetime, 0.0f)});
}

void ParticleSystem::Emit(int count) {
  // The room left may be zero or negative, for instance after maxParticles was lowered; the loop
  // then does nothing.
  count = std::min(count, maxParticles - particleCount());
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& b : bursts) {
    if (b.time >= from && b.time < to) Emit(b.count);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  const float cycle = std::max(duration, kMinDuration);
  float end = cycleTime_ + dt;
  if (looping) {
    // A long frame may pass several cycles; each fires its bursts once (up to a bound).
    if (end >= cycle * 64) end = std::fmod(end, cycle);
    // With a cycle of 1, cycleTime_ 0.75 and dt 1.5, end is 2.25: bursts are checked over [0.75,
    // 1), [0, 1) and finally [0, 0.25). The half-open ranges keep a burst on a shared boundary
    // from firing twice.
    while (end >= cycle) {
      EmitBursts(cycleTime_, cycle);
      cycleTime_ = 0;
      end -= cycle;
    }
    EmitBursts(cycleTime_, end);
    cycleTime_ = end;
  } else {
    EmitBursts(cycleTime_, std::min(end, cycle));
    cycleTime_ = end;
  }
  Vector3 position = transform().position();
  rateCarry_ += rateOverTime * dt + rateOverDistance * Vector3::Distance(position, lastPosition_);
  lastPosition_ = position;
  // More than the system can hold is dropped rather than carried over; bad rates emit nothing.
  rateCarry_ = std::isfinite(rateCarry_)
                   ? std::clamp(rateCarry_, 0.0f, static_cast<float>(std::max(maxParticles, 0)))
                   : 0;
  // The fraction waits for later frames: at 10 per second and dt 0.04 the carry goes 0.4, 0.8,
  // 1.2, which emits one and keeps 0.2.
  int n = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(n);
  Emit(n);
  // Tested after emitting, so the frame that ends the cycle still adds its share.
  if (!looping && cycleTime_ >= cycle) playing_ = false;
}

void ParticleSystem::Render(const DrawContext& context) {
  const CameraView& cam = context.view;
  const Transform& t = transform();
  const float ppu = cam.pixelsPerUnit;
  const Color endColor = startColor * colorOverLifetime;
  for (const Particle& p : particles_) {
    // Zero lifetime counts as fully aged, which avoids 0 / 0.
    float f = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Vector3 world = simulationSpace == ParticleSpace::kWorld
                        ? p.position
                        : context.service.DrawPoint(t, t.TransformPoint(p.position));
    float diameter = startSize * mathf::Lerp(1.0f, sizeOverLifetime, f) * ppu;
    context.painter.Circle(sortingOrder, cam.WorldToPixel(world), diameter * 0.5f,
                           Rgba8::From(Color::Lerp(startColor, endColor, f)));
  }
}

}  // namespace klonkaro
