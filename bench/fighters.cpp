// One headless frame of a brawl: the sandbox arena with 100 fighters from the game's templates
// (the autopilot's player and 99 enemies of every kind closing on it), each frame one fixed step
// (controllers, hands, physics, contacts), Update and the draw list, with no window. Nobody is
// knocked out, so the crowd stays whole; without the time manager no slow motion thins the steps.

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

namespace klonkaro {
namespace {

constexpr int kFighters = 100;
constexpr int kWarmUpFrames = 120;  // until the crowd is in contact
constexpr const char* kEnemies[] = {"templates/EnemyChaser", "templates/EnemyFast", "templates/EnemyHeavy",
                                    "templates/EnemyLooker", "templates/Minion"};

std::string AssetsFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../assets";
}

class Brawl {
 public:
  Brawl() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(AssetsFolder());
    world.Service<InputService>();
    world.Service<RenderService>();
    world.LoadSceneNow("Sandbox");
    if (GameObject* managers = world.Find("Managers")) world.Destroy(*managers);
    int placed = static_cast<int>(world.FindObjectsOfType<ActorBody>().size());
    for (int i = 0; placed < kFighters; ++i, ++placed) {
      GameObject& enemy = content.Template(kEnemies[i % 5]);
      const Vector3 at{-10.5f + 2.1f * static_cast<float>(i % 11), 0,
                       -5.5f + 1.4f * static_cast<float>(i / 11 % 9)};
      world.Instantiate(enemy, at, Quaternion::Euler(0, static_cast<float>(i * 37), 0));
    }
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) body->health = 1 << 30;
    world.Service<PlayerAutopilot>().SetOn(true);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() { world.Tick(Time::fixedDeltaTime()); }

  World world;
};

void BM_FightersFrame(benchmark::State& state) {
  Brawl brawl;
  int punches = 0;
  Subscription counting = ActorBody::OnDamage.Subscribe([&punches](ActorBody&, int) { ++punches; });
  for (auto _ : state) brawl.Frame();
  state.counters["punchesPerFrame"] = static_cast<double>(punches) / static_cast<double>(state.iterations());
  state.counters["fighters"] = static_cast<double>(brawl.world.FindObjectsOfType<ActorBody>().size());
  state.counters["triangles"] =
      static_cast<double>(brawl.world.Service<RenderService>().drawList().triangleCount());
}
BENCHMARK(BM_FightersFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
