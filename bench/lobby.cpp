// One headless frame of a bout in the lobby scene's arena view: eight people (one a pad) and
// eight CPU teams, spawned from the recorded teams as the count-down's reload spawns them, each
// frame one fixed step, Update and the draw list. Nobody is knocked out, so all sixteen stay in;
// without the time manager no slow motion thins the steps.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "arena/arena_manager.h"
#include "fighters/actor_body.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

constexpr int kPeople = 8, kCpus = 8;
constexpr int kWarmUpFrames = 120;  // until the teams are in contact

std::string AssetsFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../assets";
}

class LobbyBout {
 public:
  LobbyBout() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
    world.Service<Content>().SetAssetsFolder(AssetsFolder());
    world.Service<InputService>();
    world.Service<RenderService>();
    ArenaManager::isFirstTimeShown = true;  // a later showing: the recorded teams pick the arena view
    ArenaManager::teams.clear();
    for (int i = 0; i < kPeople + kCpus; ++i) {
      TeamSet set;
      set.team = i;
      set.isCpu = i >= kPeople;
      set.inputIndex = i < 2 ? 8 + i : i - 2;  // both keyboard halves, then pads
      set.spawnPosition = {-7.5f + 2.1f * static_cast<float>(i % 8), 0, i < 8 ? 3.0f : -3.0f};
      set.angleY = i < 8 ? 180.0f : 0.0f;
      ArenaManager::teams.push_back(set);
    }
    world.LoadSceneNow("Lobby");
    if (GameObject* managers = world.Find("Managers")) world.Destroy(*managers);
    Frame();
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) body->health = 1 << 30;
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() { world.Tick(Time::fixedDeltaTime()); }

  World world;
};

void BM_LobbyBoutFrame(benchmark::State& state) {
  LobbyBout bout;
  for (auto _ : state) bout.Frame();
  state.counters["fighters"] = static_cast<double>(bout.world.FindObjectsOfType<ActorBody>().size());
}
BENCHMARK(BM_LobbyBoutFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
