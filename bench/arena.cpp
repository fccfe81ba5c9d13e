// One headless frame of an arena bout: the game's arena stage template with the player (driven by
// the autopilot) against the CPU rival, each frame one fixed step, Update and the draw list, with
// no window. Nobody is knocked out, so the bout never ends. Beside it, the CPU rival's own share
// of a physics step: its decision check and steering, the part it adds to the bout frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "arena/arena_opponent_cpu.h"
#include "arena/arena_rules.h"
#include "arena/arena_spawner.h"
#include "fighters/actor_body.h"
#include "fighters/player_autopilot.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

constexpr int kWarmUpFrames = 120;  // until the two are in contact

std::string AssetsFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../assets";
}

class Bout {
 public:
  Bout() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(AssetsFolder());
    content.AddTemplate("scenes/Bout", R"({"objects": []})");
    world.Service<InputService>();
    world.Service<RenderService>();
    ArenaRules::Get() = {3, false, 1, 1, HandsBlock::None};
    ArenaSpawner::players = {{144, "PLAYER", 0, 0, Color{0.84f, 0.37f, 0, 1}, true},
                             {145, "GREEN BOB", 0, 1, Color{0, 0.62f, 0.45f, 1}, false}};
    world.LoadSceneNow("Bout");
    world.Instantiate(content.Template("templates/ArenaStage"));
    world.Tick(Time::fixedDeltaTime());
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) body->health = 1 << 30;
    world.Service<PlayerAutopilot>().SetOn(true);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() { world.Tick(Time::fixedDeltaTime()); }

  World world;
};

void BM_ArenaBoutFrame(benchmark::State& state) {
  Bout bout;
  for (auto _ : state) bout.Frame();
  state.counters["fighters"] = static_cast<double>(bout.world.FindObjectsOfType<ActorBody>().size());
}
BENCHMARK(BM_ArenaBoutFrame)->Unit(benchmark::kMicrosecond);

void BM_ArenaCpuStep(benchmark::State& state) {
  Bout bout;
  ArenaOpponentCpu* cpu = bout.world.FindObjectOfType<ArenaOpponentCpu>();
  if (!cpu) {
    state.SkipWithError("no CPU rival in the bout");
    return;
  }
  for (auto _ : state) cpu->FixedUpdate();
}
BENCHMARK(BM_ArenaCpuStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
