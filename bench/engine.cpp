// Engine core costs: instantiation, scene reload, per-frame hooks, waiting routines, animations.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/content.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"

namespace klonkaro {
namespace {

struct Stats final : Component {
  int health = 10;
  float speed = 2;
  Color color;
  Ref<Transform> target;
  void Reflect(Visitor& v) override {
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("color", color);
    v.Field("target", target);
  }
};
KLONKARO_REGISTER_COMPONENT(Stats);

struct Spinner final : Component {
  float angle = 0;
  void Update() override { angle += 0.5f; }
};

struct Waiter final : Component {
  Routine Wait() {
    for (;;) co_await WaitSeconds{1000};
  }
};

// A fighter-like template of 30 objects, each with a component that references its parent.
std::string ThirtyObjectTemplate() {
  std::string s = R"({"name": "Root", "components": [{"type": "Stats"}], "children": [)";
  for (int i = 0; i < 29; ++i) {
    if (i) s += ",";
    s += R"({"name": "Part)" + std::to_string(i) +
         R"(", "transform": {"localPosition": [1, 0, 1]}, "components": [{"type": "Stats", "target": "#"}]})";
  }
  return s + "]}";
}

void BM_InstantiateThirtyObjectTemplate(benchmark::State& state) {
  World world;
  GameObject& t = world.Service<Content>().AddTemplate("templates/Thirty", ThirtyObjectTemplate());
  for (auto _ : state) {
    GameObject& copy = world.Instantiate(t);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    world.Destroy(copy);
    world.FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateThirtyObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_ReloadTwoThousandObjectScene(benchmark::State& state) {
  World world;
  auto& content = world.Service<Content>();
  content.AddTemplate("templates/Thirty", ThirtyObjectTemplate());
  std::string scene = R"({"objects": [)";
  // 66 fighter-like templates of 30 objects and 20 loose objects: 2000 objects.
  for (int i = 0; i < 66; ++i) scene += std::string(i ? "," : "") + R"({"template": "templates/Thirty"})";
  for (int i = 0; i < 20; ++i) scene += R"(, {"name": "Loose"})";
  scene += "]}";
  content.AddTemplate("scenes/Big", scene);
  world.LoadSceneNow("Big");
  for (auto _ : state) {
    world.LoadSceneNow("Big");
  }
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_ReloadTwoThousandObjectScene)->Unit(benchmark::kMillisecond);

void BM_UpdateTenThousandComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < 100; ++i) {
    auto& go = world.CreateObject("G");
    for (int k = 0; k < 100; ++k) go.AddComponent<Spinner>();
  }
  world.Tick(1.0 / 120);
  for (auto _ : state) world.Tick(1.0 / 120);
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMicrosecond);

void BM_TenThousandWaitingRoutines(benchmark::State& state) {
  World world;
  for (int i = 0; i < 100; ++i) {
    auto& go = world.CreateObject("G");
    for (int k = 0; k < 100; ++k) {
      auto& w = go.AddComponent<Waiter>();
      w.StartRoutine(w.Wait());
    }
  }
  world.Tick(1.0 / 120);
  for (auto _ : state) world.Tick(1.0 / 120);
  state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_TenThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_FiveThousandRunningAnimations(benchmark::State& state) {
  World world;
  auto& go = world.CreateObject("G");
  std::vector<float> values(5000);
  for (auto& v : values) {
    Tween::To<float>(
        go, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1e9f)
        .SetLoops(-1);
  }
  world.Tick(1.0 / 120);
  for (auto _ : state) world.Tick(1.0 / 120);
}
BENCHMARK(BM_FiveThousandRunningAnimations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
