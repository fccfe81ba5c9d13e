// Drawing costs of a busy frame: 100 fighters (body, hands, feet, legs, team ring: 800 shapes and
// lines) plus 200 UI-like quads (100 rounded panes, 100 glyph quads from a text-like atlas).
// Dressed, as the game's stages are: an outlined body and a shadow on every fighter, and
// a stage with its floor, a pattern of 44 dots, four walls and four outlined props with shadows.
// Counters: draw calls, vertices and triangles per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_service.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {
namespace {

constexpr int kFighters = 100;
constexpr int kPanes = 100;
constexpr int kGlyphs = 100;

struct Fighter {
  Transform* root;
  Transform* feet[2];
  Transform* body;
  LineRenderer* legs[2];
};

class BusyScene {
 public:
  explicit BusyScene(bool dressed) : dressed_(dressed) {
    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 20, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    cam.AddComponent<Camera>().orthographicSize = 12;
    if (dressed_) MakeStage();
    for (int i = 0; i < kFighters; ++i) fighters.push_back(MakeFighter(i));
    RenderService& service = world.Service<RenderService>();
    glyphs = service.textures().Add("glyphs", Image(256, 256));
    ui = service.onDrawScreen().Subscribe([this](RenderService& s) { DrawUi(s); });
  }

  // Moves every fighter a little, as a frame of play would.
  void Step() {
    ++frame;
    for (size_t i = 0; i < fighters.size(); ++i) {
      Fighter& f = fighters[i];
      float a = 0.01f * frame + static_cast<float>(i);
      f.root->SetPosition({std::cos(a) * 15, 0, std::sin(a * 1.3f) * 10});
      f.root->SetEulerAngles({0, a * 40, 0});
      for (int k = 0; k < 2; ++k) {
        f.legs[k]->SetPosition(0, f.body->position());
        f.legs[k]->SetPosition(1, f.feet[k]->position());
      }
    }
  }

  World world;
  std::vector<Fighter> fighters;
  TextureId glyphs = kNoTexture;
  Subscription ui;
  int frame = 0;

 private:
  static constexpr Color kOutline{0.11f, 0.13f, 0.15f, 1};
  static constexpr Color kShadow{0.2f, 0.3f, 0.3f, 1};

  bool dressed_;

  // The stage's orders, as the game's content has them: floor, pattern, prop shadows, props.
  void MakeStage() {
    GameObject& stage = world.CreateObject("Stage");
    Transform& root = stage.transform();
    Part(root, "Floor", {0, -1, 0}, 40, -100, {0.17f, 0.34f, 0.33f, 1}, SpriteShape::kRoundedBox).size = {40,
                                                                                                          24};
    for (int ix = -5; ix <= 5; ++ix)
      for (int iz = -2; iz < 2; ++iz)
        Part(root, "Dot", {ix * 3.0f, -0.5f, iz * 3.0f + 1.5f}, 0.4f, -90, {0.2f, 0.39f, 0.38f, 1});
    for (int side = 0; side < 4; ++side) {
      const bool across = side < 2;
      const float at = side % 2 ? 12.5f : -12.5f;
      Part(root, "Wall", across ? Vector3{0, 0, at} : Vector3{at * 1.8f, 0, 0}, 1, 1, kOutline,
           SpriteShape::kRoundedBox)
          .size = across ? Vector2{46, 1} : Vector2{1, 26};
    }
    for (int k = 0; k < 4; ++k) {
      const Vector3 at{k % 2 ? 18.0f : -18.0f, 0, k / 2 ? 9.0f : -9.0f};
      Part(root, "PropShadow", at + Vector3{0.18f, 0, -0.18f}, 1.4f, -85, kShadow, SpriteShape::kRoundedBox);
      Part(root, "PropOutline", at, 1.46f, -84, kOutline, SpriteShape::kRoundedBox);
      Part(root, "Prop", at, 1.3f, -84, {0.96f, 0.64f, 0.38f, 1}, SpriteShape::kRoundedBox);
      Part(root, "PropDetail", at, 0.8f, -84, {1, 1, 1, 0.2f}, SpriteShape::kRoundedBox);
    }
  }

  SpriteRenderer& Part(Transform& parent, const char* name, Vector3 at, float size, int order, Color c,
                       SpriteShape shape = SpriteShape::kCircle) {
    GameObject& go = world.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& s = go.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = {size, size};
    s.sortingOrder = order;
    s.color = c;
    return s;
  }

  Fighter MakeFighter(int i) {
    Color team = i % 2 ? Color{0.9f, 0.3f, 0.3f, 1} : Color{0.3f, 0.5f, 0.9f, 1};
    GameObject& root = world.CreateObject("Fighter");
    Fighter f{};
    f.root = &root.transform();
    Part(*f.root, "Ring", {0, 0, 0}, 1.6f, 0, team.WithAlpha(0.5f), SpriteShape::kRing);
    for (int k = 0; k < 2; ++k) {
      f.feet[k] = &Part(*f.root, "Foot", {k ? 0.3f : -0.3f, 0, -0.2f}, 0.3f, 1, team).transform();
      GameObject& leg = world.CreateObject("Leg", f.root);
      f.legs[k] = &leg.AddComponent<LineRenderer>();
      f.legs[k]->positions.resize(2);
      f.legs[k]->startWidth = f.legs[k]->endWidth = 0.08f;
      f.legs[k]->SetColors(team, team);
      f.legs[k]->sortingOrder = 1;
    }
    f.body = &Part(*f.root, "Body", {0, 0, 0}, 1, 2, team).transform();
    Part(*f.root, "Hand", {-0.6f, 0, 0.4f}, 0.35f, 3, team);
    Part(*f.root, "Hand", {0.6f, 0, 0.4f}, 0.35f, 3, team);
    if (dressed_) {  // the outline is a disc just under the body, as in the game's fighters
      Part(*f.root, "Shadow", {0.12f, 0, -0.14f}, 1.05f, -1, kShadow);
      Part(*f.root, "Outline", {0, 0, 0}, 1.14f, 1, kOutline);
    }
    return f;
  }

  void DrawUi(RenderService& s) {
    DrawList& list = s.drawList();
    for (int i = 0; i < kPanes; ++i) {
      float x = 20.0f + (i % 10) * 120, y = 20.0f + (i / 10) * 64;
      s.painter().RoundedBox(0, {x + 50, y + 24}, {100, 48}, 10, {40, 40, 60, 220});
    }
    for (int i = 0; i < kGlyphs; ++i) {
      float x = 40.0f + (i % 10) * 120, y = 36.0f + (i / 10) * 64;
      list.AddRect(1, glyphs, {x, y, 14, 18}, {(i % 16) / 16.0f, 0, 1 / 16.0f, 1 / 16.0f},
                   {255, 255, 255, 255});
    }
  }
};

void ReportCounters(benchmark::State& state, RenderService& service) {
  DrawList& list = service.drawList();
  state.counters["draw_calls"] = static_cast<double>(list.Batches().size());
  state.counters["vertices"] = static_cast<double>(list.vertexCount());
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}

// Building the frame's draw list: what every frame costs on the CPU before the GPU sees it.
void BM_BuildBusyFrame(benchmark::State& state) {
  BusyScene scene(state.range(0) != 0);
  RenderService& service = scene.world.Service<RenderService>();
  for (auto _ : state) {
    scene.Step();
    service.Draw(0);
    benchmark::DoNotOptimize(service.drawList().Batches().data());
  }
  ReportCounters(state, service);
}
BENCHMARK(BM_BuildBusyFrame)->Arg(0)->Arg(1)->ArgName("dressed")->Unit(benchmark::kMicrosecond);

// Building and submitting to a 1280 x 720 landscape or, with args[1] 1, a 1080 x 2340 portrait
// phone target: the software renderer (headless screenshots) and the offscreen driver's GPU
// context when SDL_VIDEODRIVER=offscreen (Mesa llvmpipe here).
void BM_RenderBusyFrame(benchmark::State& state) {
  bool gpu = state.range(0) != 0, portrait = state.range(1) != 0;
  std::unique_ptr<SdlBackend> backend =
      portrait ? SdlBackend::Offscreen(1080, 2340, gpu) : SdlBackend::Offscreen(1280, 720, gpu);
  if (!backend || backend->software() == gpu) {
    state.SkipWithError("target not available");
    return;
  }
  BusyScene scene(false);
  RenderService& service = scene.world.Service<RenderService>();
  service.SetBackend(backend.get());
  for (auto _ : state) {
    scene.Step();
    service.Draw(0);
    benchmark::DoNotOptimize(backend->ReadPixels().pixels.data());  // waits for the frame
  }
  state.counters["draw_calls"] = backend->drawCalls();
  service.SetBackend(nullptr);
}
BENCHMARK(BM_RenderBusyFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"gpu", "portrait"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
