#pragma once
// Soft round particles flying straight out on the ground plane (no gravity), simulated on game
// time in Update. While playing it emits rateOverTime per second, rateOverDistance per world unit
// the object moves, and each burst when the cycle's clock passes its time; a looping system
// starts a new cycle every `duration` seconds, another stops emitting after one. Stop ends the
// emission and lets the living particles finish; Emit(n) adds n at once, playing or not.
// Particles start at the object, with startColor, startSize (diameter) and startSpeed in a random
// direction, and end their life with startColor times colorOverLifetime and startSize times
// sizeOverLifetime. In kLocal space they move with the object; in kWorld they stay behind it.

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/core/vector3.h"
#include "platform/render/renderer.h"

namespace klonkaro {

struct ParticleBurst {
  float time = 0;
  int count = 10;
  void Reflect(Visitor& v);
};

enum class ParticleSpace { kLocal = 0, kWorld = 1 };
KLONKARO_ENUM_NAMES(ParticleSpace, kLocal, kWorld)

class ParticleSystem final : public Renderer {
 public:
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.1f;
  Color startColor = Color::white();
  Color colorOverLifetime = Color::white();
  float sizeOverLifetime = 1;
  float rateOverTime = 10;
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::kLocal;
  // Non-zero: the same particles every run.
  int randomSeed = 0;

  void Play();
  void Stop();
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Emitting, or particles of the last emission still alive.
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  void Render(const DrawContext& context) override;
  void Reflect(Visitor& v) override;

 private:
  struct Particle {
    Vector3 position;  // in simulationSpace
    Vector3 velocity;
    float age;
    float lifetime;
  };
  float Random01();
  void EmitOne();
  // Bursts whose time lies in [from, to) of the cycle.
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  Vector3 lastPosition_;
  uint32_t rng_ = 1;
};

}  // namespace klonkaro
