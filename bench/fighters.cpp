// Headless frames of a brawl: the sandbox arena with 10 to 200 fighters from the game's templates
// (the autopilot's player and enemies of every kind closing on it). Each measured frame is one
// world tick as play runs it: the autopilot, one fixed step (controllers, hands, physics, contacts,
// hit bursts), Update, the draw list of the arena and the HUD (bodies where their step left them:
// the app's drawing between steps is not set up), and the sound mix (with no device the mixer runs
// on the frame), with no window. The arena and the screen grow with the crowd so its
// density and each fighter's size in pixels stay those of 100 fighters in the sandbox's own size,
// and every count runs the same frames after the same warm-up, so the cost per fighter compares.
// Nobody is knocked out, so the crowd stays whole; without the time manager no slow motion thins
// the steps, and a run whose frames are not one step each is reported as an error.
//
// Density on the whole is the same, but every enemy closes on the one player: the piles of 100
// and 200 are still tightening through the measured frames, and the counters of pairs and
// touching pairs per fighter show by how much a count's physics has more to do per fighter.
// On a shared machine read the min and the median of the repetitions, not a single run.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fighters/actor_body.h"
#include "fighters/player_autopilot.h"
#include "platform/audio/audio_service.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "presentation/camera_border.h"

namespace klonkaro {
namespace {

constexpr int kDenseFighters = 100;  // the crowd that fills the sandbox at its own size
constexpr int kWarmUpFrames = 120;   // until the crowd is in contact
constexpr int kFrames = 300;
constexpr int kSampleEvery = 10;
constexpr const char* kEnemies[] = {"templates/EnemyChaser", "templates/EnemyFast", "templates/EnemyHeavy",
                                    "templates/EnemyLooker", "templates/Minion"};

std::string AssetsFolder() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../assets";
}

class Brawl {
 public:
  explicit Brawl(int fighters) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
    Content& content = world.Service<Content>();
    content.SetAssetsFolder(AssetsFolder());
    // The services the game starts with, so that none is built inside a measured frame.
    world.Service<InputService>();
    RenderService& render = world.Service<RenderService>();
    world.Service<AudioService>();
    world.LoadSceneNow("Sandbox");
    // Gone before the first frame: a punch in it would start a slow motion that nobody then ends,
    // leaving a fixed step only every fifth frame.
    if (GameObject* managers = world.Find("Managers")) world.Destroy(*managers);
    world.FlushDestroyed();
    // Both sides of the arena, of the grid the enemies start on and of the sandbox's own fighters'
    // places grow by the same factor, so nobody starts outside the walls; the screen grows too, so
    // a fighter covers as many pixels at every count.
    const float grow = std::sqrt(static_cast<float>(fighters) / kDenseFighters);
    if (auto* border = world.FindObjectOfType<CameraBorder>(); border && border->orthoCamera)
      border->orthoCamera->orthographicSize *= grow;
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) {
      Transform& fighter = body->transform().root();
      fighter.SetPosition(fighter.position() * grow);
    }
    render.SetScreenSize(static_cast<int>(std::lround(static_cast<float>(render.screenWidth()) * grow)),
                         static_cast<int>(std::lround(static_cast<float>(render.screenHeight()) * grow)));
    const int columns = static_cast<int>(std::lround(11 * grow)),
              rows = static_cast<int>(std::lround(9 * grow));
    int placed = static_cast<int>(world.FindObjectsOfType<ActorBody>().size());
    for (int i = 0; placed < fighters; ++i, ++placed) {
      GameObject& enemy = content.Template(kEnemies[i % 5]);
      const Vector3 at{
          2.1f * (static_cast<float>(i % columns) - 0.5f * static_cast<float>(columns - 1)), 0,
          1.4f * (static_cast<float>(i / columns % rows) - 0.5f * static_cast<float>(rows - 1)) + 0.1f};
      world.Instantiate(enemy, at, Quaternion::Euler(0, static_cast<float>(i * 37), 0));
    }
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) body->health = 1 << 30;
    world.Service<PlayerAutopilot>().SetOn(true);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  void Frame() { world.Tick(Time::fixedDeltaTime()); }

  World world;
};

// Crowding over the measured frames, read every kSampleEvery frames with the clock stopped: how
// many broadphase pairs, touching pairs (all, and those between two moving bodies) and contact
// points each fighter brings.
class Crowding {
 public:
  void Sample(World& world) {
    const PhysicsWorld::ContactCounts counts = world.Service<PhysicsWorld>().contactCounts();
    pairs_ += counts.overlappingPairs;
    touching_ += counts.touchingManifolds;
    movers_ += counts.touchingMovers;
    points_ += counts.contactPoints;
    ++samples_;
  }
  void Report(benchmark::State& state, double fighters) const {
    const double per = fighters * samples_;
    state.counters["pairsPerFighter"] = static_cast<double>(pairs_) / per;
    state.counters["touchingPerFighter"] = static_cast<double>(touching_) / per;
    state.counters["moversTouchingPerFighter"] = static_cast<double>(movers_) / per;
    state.counters["pointsPerFighter"] = static_cast<double>(points_) / per;
  }

 private:
  long pairs_ = 0, touching_ = 0, movers_ = 0, points_ = 0;
  int samples_ = 0;
};

void BM_FightersFrame(benchmark::State& state) {
  Brawl brawl(static_cast<int>(state.range(0)));
  int punches = 0;
  Subscription counting = ActorBody::OnDamage.Subscribe([&punches](ActorBody&, int) { ++punches; });
  Crowding crowding;
  const double fixedTimeBefore = brawl.world.time().fixedTime;
  int frame = 0;
  for (auto _ : state) {
    brawl.Frame();
    if (++frame % kSampleEvery == 0) {
      state.PauseTiming();
      crowding.Sample(brawl.world);
      state.ResumeTiming();
    }
  }
  const double steps = (brawl.world.time().fixedTime - fixedTimeBefore) / brawl.world.time().fixedDeltaTime;
  if (std::lround(steps) != static_cast<long>(state.iterations()))
    state.SkipWithError("not one fixed step per frame: the time scale or the step changed");
  state.counters["punchesPerFrame"] = static_cast<double>(punches) / static_cast<double>(state.iterations());
  const auto fighters = static_cast<double>(brawl.world.FindObjectsOfType<ActorBody>().size());
  state.counters["fighters"] = fighters;
  // Seconds per fighter and frame.
  state.counters["perFighter"] = benchmark::Counter(
      fighters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  crowding.Report(state, fighters);
  state.counters["triangles"] =
      static_cast<double>(brawl.world.Service<RenderService>().drawList().triangleCount());
}

double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_FightersFrame)
    ->ArgName("fighters")
    ->Arg(10)
    ->Arg(50)
    ->Arg(kDenseFighters)
    ->Arg(200)
    ->Iterations(kFrames)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

// Nine repetitions of each count, shuffled into one another so that a busy spell of the machine
// spreads over every count instead of landing on one, reported as their min, median and max.
// Flags on the command line come later, so they win.
int main(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=9";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args{argv[0], repetitions, interleave, aggregatesOnly};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
