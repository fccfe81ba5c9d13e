// Text layout of a screenful of UI labels: built from scratch (text changed every frame) and
// cached (nothing changed), and the glyph quads emitted per frame; and whole frames rendered
// while new glyphs keep appearing. Run from the repository root (the font is read from
// assets/fonts); the GPU cases need a video driver, e.g. SDL_VIDEODRIVER=offscreen.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/sdl_backend.h"
#include "platform/text/text_layout.h"

namespace klonkaro {
namespace {

constexpr int kLabels = 200;

struct Label {
  std::string text;
  TextStyle style;
  Vector2 size;
};

std::vector<uint8_t> FontData() {
  std::ifstream in("assets/fonts/Lato-Black.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What menus and the HUD show: numbers, short captions, buttons, a few wrapped lines, colour tags.
std::vector<Label> Labels() {
  const char* texts[] = {"COINS {0}",
                         "LEVEL {0}",
                         "PLAY",
                         "NEW BEST! 18' {0}''\n<color=#FFFFFFA8>OLD BEST: 20' 000''</color>",
                         "WATCH A VIDEO TO DOUBLE YOUR REWARD OF {0} COINS",
                         "+{0}",
                         "SURVIVAL WAVE {0} OF 10",
                         "<color=#FF4040FF>WINNER</color>\n{0}"};
  std::vector<Label> labels;
  for (int i = 0; i < kLabels; ++i) {
    Label l;
    l.text = texts[i % 8];
    l.style.fontSize = static_cast<float>(24 + (i % 5) * 10);
    l.style.alignment = static_cast<TextAnchor>(i % 9);
    l.size = {i % 8 == 4 ? 320.0f : 480.0f, 160};
    labels.push_back(l);
  }
  return labels;
}

std::string Fill(const std::string& pattern, int value) {
  std::string s = pattern;
  size_t at = s.find("{0}");
  return at == std::string::npos ? s : s.replace(at, 3, std::to_string(value));
}

class TextBench : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    font = Font::FromMemory(FontData(), "Lato-Black", textures);
    if (!font) {
      state.SkipWithError("no font: run scripts/setup, from the repository root");
      return;
    }
    labels = Labels();
    layouts.assign(labels.size(), TextLayout());
    // Every glyph and size these labels use is in the atlas already.
    for (int v = 0; v < 10; ++v) {
      for (const Label& l : labels) TextLayout::Build(*font, Fill(l.text, v), l.style, l.size);
    }
  }
  void TearDown(benchmark::State&) override { font.reset(); }

  TextureRegistry textures;
  std::unique_ptr<Font> font;
  std::vector<Label> labels;
  std::vector<TextLayout> layouts;
  DrawList list;
};

BENCHMARK_F(TextBench, LayoutCold)(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < labels.size(); ++i) {
      const auto& r = layouts[i].Update(*font, Fill(labels[i].text, frame + static_cast<int>(i)),
                                        labels[i].style, labels[i].size);
      benchmark::DoNotOptimize(r.quads.data());
    }
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLabels, benchmark::Counter::kIsRate);
}

BENCHMARK_F(TextBench, LayoutCached)(benchmark::State& state) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < labels.size(); ++i) texts.push_back(Fill(labels[i].text, static_cast<int>(i)));
  for (auto _ : state) {
    for (size_t i = 0; i < labels.size(); ++i) {
      const auto& r = layouts[i].Update(*font, texts[i], labels[i].style, labels[i].size);
      benchmark::DoNotOptimize(r.quads.data());
    }
  }
  state.counters["labels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLabels, benchmark::Counter::kIsRate);
}

// A whole UI frame of text: cached layouts, their quads into the draw list.
BENCHMARK_F(TextBench, CachedLayoutAndDraw)(benchmark::State& state) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < labels.size(); ++i) texts.push_back(Fill(labels[i].text, static_cast<int>(i)));
  size_t quads = 0;
  for (auto _ : state) {
    list.Clear();
    for (size_t i = 0; i < labels.size(); ++i) {
      layouts[i].Update(*font, texts[i], labels[i].style, labels[i].size);
      layouts[i].Draw(list, static_cast<int>(i % 4),
                      {static_cast<float>(i % 3) * 400, static_cast<float>(i / 3) * 10}, Color::white());
    }
    quads = list.vertexCount() / 4;
  }
  state.counters["quads"] = static_cast<double>(quads);
}

// A rendered frame of the 200 labels plus one more whose last letter is, when args[1] is 1, a
// glyph not seen before (a lower-case letter at a new size): its rasterising, the atlas upload
// and the frame, waited for. args[0]: 0 software renderer, 1 GPU; args[2]: 0 a 1280 x 720
// landscape target, 1 a 1080 x 2340 portrait phone's.
BENCHMARK_DEFINE_F(TextBench, Frame)(benchmark::State& state) {
  const bool gpu = state.range(0) != 0, newGlyphs = state.range(1) != 0, portrait = state.range(2) != 0;
  auto backend = portrait ? SdlBackend::Offscreen(1080, 2340, gpu) : SdlBackend::Offscreen(1280, 720, gpu);
  if (!backend || backend->software() == gpu) {
    state.SkipWithError("no such renderer (the GPU needs a video driver: SDL_VIDEODRIVER=offscreen)");
    return;
  }
  std::vector<std::string> texts;
  for (size_t i = 0; i < labels.size(); ++i) texts.push_back(Fill(labels[i].text, static_cast<int>(i)));
  TextStyle newStyle;
  TextLayout newLabel;
  constexpr int kFirstSize = 16, kLastSize = 63;  // lower case at 48 sizes: 1248 glyphs fit the atlas
  int size = kFirstSize, letter = 0;
  uint8_t pixel[4];
  auto frame = [&] {
    list.Clear();
    for (size_t i = 0; i < labels.size(); ++i) {
      layouts[i].Update(*font, texts[i], labels[i].style, labels[i].size);
      layouts[i].Draw(list, 0, {static_cast<float>(i % 3) * 400, static_cast<float>(i / 3) * 10},
                      Color::white());
    }
    std::string text = "WAVE ";
    text += static_cast<char>('a' + letter);
    newLabel.Update(*font, text, newStyle, {400, 100});
    newLabel.Draw(list, 1, {800, 600}, Color::white());
    backend->Render(list, textures, Color::black());
    // Waits for the GPU, which otherwise queues the frame.
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(backend->renderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
  };
  newStyle.fontSize = kFirstSize;
  frame();  // first uploads
  int64_t appeared = 0;
  for (auto _ : state) {
    if (newGlyphs) {
      if (++letter == 26) letter = 0, ++size;
      if (size > kLastSize) {
        // The atlas is nearly full: a fresh font and its first upload, out of the measure.
        state.PauseTiming();
        TearDown(state);
        SetUp(state);
        newStyle.fontSize = kFirstSize - 1;
        frame();
        size = kFirstSize;
        state.ResumeTiming();
      }
      newStyle.fontSize = static_cast<float>(size);
    }
    uint64_t version = textures.Get(font->atlas().texture(0))->version;
    frame();
    appeared += textures.Get(font->atlas().texture(0))->version != version;
  }
  state.counters["new glyph frames"] =
      benchmark::Counter(static_cast<double>(appeared) / static_cast<double>(state.iterations()));
}
BENCHMARK_REGISTER_F(TextBench, Frame)
    ->ArgNames({"gpu", "new", "portrait"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// First use: a fresh font rasterises every glyph and size of the 200 labels into its atlas.
void FirstUse(benchmark::State& state) {
  std::vector<uint8_t> data = FontData();
  std::vector<Label> labels = Labels();
  for (auto _ : state) {
    TextureRegistry textures;
    auto font = Font::FromMemory(data, "Lato-Black", textures);
    if (!font) {
      state.SkipWithError("no font: run scripts/setup, from the repository root");
      break;
    }
    for (const Label& l : labels)
      benchmark::DoNotOptimize(TextLayout::Build(*font, Fill(l.text, 0), l.style, l.size).quads.size());
  }
}
BENCHMARK(FirstUse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
