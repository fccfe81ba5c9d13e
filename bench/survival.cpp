// One headless frame of a survival wave: world 1 with a single wave of N enemies from the game's
// templates closing on the autopilot's player, each frame one fixed step (the wave routine,
// controllers, hands, physics, contacts), Update and the draw list, with no window. Nobody is
// knocked out, so the wave stays whole.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "fighters/actor_body.h"
#include "fighters/player_autopilot.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/render_service.h"
#include "survival/survival_spawner.h"

namespace klonkaro {
namespace {

constexpr int kWarmUpFrames = 120;  // after the last spawn, until the wave is in contact

std::string AssetsFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../assets";
}

class Wave {
 public:
  explicit Wave(int enemies) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(AssetsFolder());
    world.Service<InputService>();
    world.Service<RenderService>();
    GameObject& stage = world.Instantiate(content.Template("templates/survival/World1"));
    auto& spawner = *stage.GetComponent<SurvivalSpawner>();
    SurvivalSpawner::SurvivalWave wave = spawner.waves.front();
    wave.templates = {&content.Template("templates/survival/Chaser"),
                      &content.Template("templates/survival/Fast"),
                      &content.Template("templates/survival/Heavy")};
    wave.amount = enemies;
    wave.interval = 0;  // one a frame
    spawner.waves = {wave};
    world.Service<PlayerAutopilot>().SetOn(true);
    Subscription unbreakable = ActorBody::OnCreated.Subscribe([](ActorBody& body) { body.health = 1 << 30; });
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) body->health = 1 << 30;
    // The wave's start waits, then one spawn a frame.
    for (int i = 0; i < 3 * 60 + enemies; ++i) Frame();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() { world.Tick(Time::fixedDeltaTime()); }

  World world;
};

void BM_SurvivalWaveFrame(benchmark::State& state) {
  Wave wave(static_cast<int>(state.range(0)));
  for (auto _ : state) wave.Frame();
  state.counters["fighters"] = static_cast<double>(wave.world.FindObjectsOfType<ActorBody>().size());
}
BENCHMARK(BM_SurvivalWaveFrame)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
