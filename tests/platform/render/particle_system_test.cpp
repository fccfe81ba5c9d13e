/*
 * Checks ParticleSystem emission, lifetime, motion and limits over simulated time. The fixture
 * turns continuous emission off and fixes the seed, so each test switches on just what it needs.
 * Run() ticks the world, which both advances the particles and rebuilds the draw list. Tests then
 * read either the particle count or the quads drawn, where every particle takes four vertices.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 0.1;

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Long steps would otherwise be clamped to the maximum, and one test ticks 5 seconds at once.
    world.time().maximumDeltaTime = 10;
    world.CreateObject("Camera").AddComponent<Camera>();
    ps = &world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->randomSeed = 7;
  }
  void Run(int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
  }

  World world;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndParticlesExpire) {
  ps->duration = 0.5f;
  ps->startLifetime = 0.15f;
  // Each burst is a time within the cycle and a count. At 0.3 the second burst is 0.05 old; by 0.6
  // it has passed its 0.15 lifetime, and the cycle that began at 0.5 has fired 5 more.
  ps->bursts = {{0, 5}, {0.25f, 2}};
  Run(1);  // cycle 0 .. 0.1
  EXPECT_EQ(ps->particleCount(), 5);
  Run(2);  // to 0.3: the first burst is gone, the second one fired
  EXPECT_EQ(ps->particleCount(), 2);
  Run(3);  // to 0.6: those are gone too; a new cycle fired its first burst
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationAndEmitRateIsKept) {
  ps->looping = false;
  ps->duration = 1;
  ps->startLifetime = 10;
  ps->rateOverTime = 20;
  Run(15);
  // Emission covers 1 of the 1.5 seconds, so 20 per second gives 20 particles; the 10 second
  // lifetime keeps them all countable.
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // its particles still live
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndEmitStillAdds) {
  ps->startLifetime = 0.35f;
  ps->rateOverTime = 10;
  Run(10);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop();
  // Four frames are 0.4 s, longer than the 0.35 s lifetime, so even a particle born just before
  // Stop is gone.
  Run(4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Emit(-3);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->maxParticles = 5;
  // Three are alive and the cap is 5, so just two of the thousand are added.
  ps->Emit(1000);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesFlyStraightOnTheGroundAtTheirSpeed) {
  ps->simulationSpace = ParticleSpace::kWorld;
  ps->transform().SetPosition({1, 0, 2});
  ps->startSpeed = 3;
  ps->startLifetime = 10;
  ps->Play();
  ps->Emit(4);
  Run(5);  // 0.5 s
  RenderService& service = world.Service<RenderService>();
  const auto& batches = service.drawList().Batches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].vertices.size(), 16u);
  // Each particle is a quad centred 1.5 units (108 px) from the emitter at (1, 0, 2).
  Vector2 origin = Camera::main()->WorldToPixel({1, 0, 2});
  for (size_t i = 0; i < 4; ++i) {
    // The middle of two opposite corners is the quad's centre. Only its distance is checked, so
    // the test holds for whatever direction a particle takes.
    Vector2 centre = (batches[0].vertices[i * 4].position + batches[0].vertices[i * 4 + 2].position) * 0.5f;
    EXPECT_NEAR(Vector2::Distance(centre, origin), 1.5f * 72, 1e-2f);
  }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStayBehind) {
  ps->startSpeed = 0;
  ps->startLifetime = 10;
  ParticleSystem& world_ = world.CreateObject("WorldSparks").AddComponent<ParticleSystem>();
  world_.rateOverTime = 0;
  world_.startSpeed = 0;
  world_.startLifetime = 10;
  world_.simulationSpace = ParticleSpace::kWorld;
  ps->Emit(1);
  world_.Emit(1);
  // Both objects move after emitting. The local particle follows by 1 unit, 72 pixels, while the
  // world one stays at the centre column.
  ps->transform().SetPosition({1, 0, 0});
  world_.transform().SetPosition({1, 0, 0});
  Run(1);
  const auto& v = world.Service<RenderService>().drawList().Batches()[0].vertices;
  ASSERT_EQ(v.size(), 8u);
  auto centre = [&](size_t i) { return (v[i * 4].position + v[i * 4 + 2].position) * 0.5f; };
  EXPECT_NEAR(centre(0).x, 640 + 72, 1e-3f);
  EXPECT_NEAR(centre(1).x, 640, 1e-3f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  ParticleSystem& twin = world.CreateObject("Twin").AddComponent<ParticleSystem>();
  for (ParticleSystem* p : {ps, &twin}) {
    p->rateOverTime = 30;
    p->randomSeed = 42;
    p->startLifetime = 10;
  }
  Run(3);
  const auto& v = world.Service<RenderService>().drawList().Batches()[0].vertices;
  // Both systems land in one batch, one after the other. Equal particle counts at 4 vertices each
  // make the total a multiple of 8, and the halves can be compared vertex by vertex.
  ASSERT_EQ(v.size() % 8, 0u);
  size_t half = v.size() / 2;
  ASSERT_GT(half, 0u);
  for (size_t i = 0; i < half; ++i) EXPECT_EQ(v[i].position, v[half + i].position);
}

TEST_F(ParticleSystemTest, BadSettingsNeitherHangNorEmitGarbage) {
  ps->duration = 0;
  ps->bursts = {{0, 1}};
  ps->startLifetime = 0.05f;
  Run(1, 5.0);  // 5 s over cycles of the minimum length: bounded, capped by maxParticles
  EXPECT_LE(ps->particleCount(), ps->maxParticles);
  // Particles left from the long step would hide whether the bad rates below emit anything.
  ps->Clear();
  ps->bursts.clear();
  ps->rateOverTime = std::nanf("");
  ps->rateOverDistance = -5;
  Run(3);
  EXPECT_EQ(ps->particleCount(), 0);
  // The count asked for in this step is far beyond the range of an int, so it must be limited
  // before it is converted.
  ps->rateOverTime = 1e30f;
  ps->maxParticles = 50;
  Run(1);
  EXPECT_EQ(ps->particleCount(), 50);
}

}  // namespace
}  // namespace klonkaro
