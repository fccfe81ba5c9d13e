// Start-up to the first frame, in process: the world and its services (input, drawing, UI,
// sound), the saved progress, the start scene, one headless frame. The empty scene is the floor;
// the game's start scene adds its content on top.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/app.h"
#include "platform/app/harness.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

std::string GameAssets() {
  char* base = SDL_GetBasePath();
  std::string path = std::string(base ? base : "./") + "../assets";  // bench/ sits beside the program
  SDL_free(base);
  return path;
}

void StartToFirstFrame(benchmark::State& state, const char* scene) {
  std::string pattern = (std::filesystem::temp_directory_path() / "klonkaro-bench-XXXXXX").string();
  std::string data = mkdtemp(pattern.data());
  AppOptions options;
  options.headless = true;
  options.assets = GameAssets();
  options.scene = scene;
  options.dataDir = data;
  options.seed = 1;
  for (auto _ : state) {
    App app(options);
    Harness harness(app.world(), options.fps);
    app.LoadStartScene();
    harness.RunFrames(1);
    benchmark::DoNotOptimize(app.world().objectCount());
  }
  std::filesystem::remove_all(data);
}

void BM_StartEmptyScene(benchmark::State& state) {
  StartToFirstFrame(state, "NoSuchScene");
}
BENCHMARK(BM_StartEmptyScene)->Unit(benchmark::kMillisecond);

void BM_StartGameScene(benchmark::State& state) {
  StartToFirstFrame(state, "Game");
}
BENCHMARK(BM_StartGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
