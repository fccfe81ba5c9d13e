#include "platform/render/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/png_codec.h"
#include "platform/render/shape_painter.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace klonkaro {
namespace {

// Mesa's drivers leak a little when SDL unloads them; their allocations are not ours to report.
// Memory errors are still caught, and the software target checks our own code for leaks.
void IgnoreLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
  if (ignore) {
    __lsan_disable();
  } else {
    __lsan_enable();
  }
#else
  (void)ignore;
#endif
}

constexpr Color kBlue{0, 0, 1, 1};

Image Solid(int w, int h, Rgba8 c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* t = img.texel(x, y);
      t[0] = c.r, t[1] = c.g, t[2] = c.b, t[3] = c.a;
    }
  }
  return img;
}

Rgba8 Pixel(const Image& img, int x, int y) {
  const uint8_t* t = img.texel(x, y);
  return {t[0], t[1], t[2], t[3]};
}

void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// The same checks on the software renderer and on the GPU of the offscreen driver.
class SdlBackendTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) IgnoreLeaks(true);
    backend = SdlBackend::Offscreen(160, 120, GetParam());
    ASSERT_NE(backend, nullptr);
    // ctest runs under the offscreen driver, which must give the GPU path rather than the fallback.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool offscreen = driver && std::string(driver) == "offscreen";
    if (!GetParam() || offscreen) {
      ASSERT_EQ(backend->software(), !GetParam());
    }
  }
  void TearDown() override {
    backend.reset();
    if (GetParam()) IgnoreLeaks(false);
  }
  Image Draw() {
    backend->Render(list, textures, kBlue);
    return backend->ReadPixels();
  }

  std::unique_ptr<SdlBackend> backend;
  TextureRegistry textures;
  DrawList list;
};

TEST_P(SdlBackendTest, DrawsShapesAndTexturesOverTheBackground) {
  ShapeAtlas atlas(textures);
  ShapePainter painter(list, atlas);
  TextureId green = textures.Add("green", Solid(2, 2, {0, 255, 0, 255}), TextureFilter::kNearest);
  painter.Circle(0, {40, 60}, 20, {255, 0, 0, 255});
  list.AddRect(1, green, {110, 50, 20, 20}, {0, 0, 1, 1}, {});
  Image img = Draw();
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 120);
  EXPECT_EQ(backend->drawCalls(), 2);
  for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}})
    ExpectNear(Pixel(img, x, y), {0, 0, 255, 255});
  ExpectNear(Pixel(img, 40, 60), {255, 0, 0, 255});
  ExpectNear(Pixel(img, 120, 60), {0, 255, 0, 255});
  // Along the circle's horizontal radius the colour passes through blends of red and blue.
  int blended = 0;
  for (int x = 56; x <= 64; ++x) {
    Rgba8 p = Pixel(img, x, 60);
    if (p.r > 30 && p.r < 225 && p.b > 30 && p.b < 225) ++blended;
  }
  EXPECT_GE(blended, 1);
}

// Walking out of a white shape on black: solid, then at least one blended pixel, then clear.
void ExpectSoftEdge(const Image& img, int x, int y, int dx, int dy) {
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(img.texel(x + dx * i, y + dy * i)[0]);
  EXPECT_GE(seen.front(), 250) << x << "," << y;
  EXPECT_LE(seen.back(), 5) << x << "," << y;
  bool blended = false;
  for (int v : seen) blended = blended || (v > 20 && v < 235);
  EXPECT_TRUE(blended) << x << "," << y << " " << ::testing::PrintToString(seen);
}

// Upright shapes are where SDL's software renderer takes its rectangle shortcut.
TEST_P(SdlBackendTest, UprightLinesAndBoxesKeepSoftEdges) {
  ShapeAtlas atlas(textures);
  ShapePainter painter(list, atlas);
  const Rgba8 white{255, 255, 255, 255};
  // Edges fall on pixel centres (x.5), where a soft edge shows a half-covered pixel.
  painter.Line(0, {10, 20.5f}, {150, 20.5f}, 8, white, white);
  painter.Line(0, {20.5f, 40}, {20.5f, 110}, 8, white, white);
  painter.RoundedBox(0, {90.5f, 80.5f}, {80, 40}, 6, white);
  backend->Render(list, textures, Color::black());
  Image img = backend->ReadPixels();
  for (auto [x, y, dx, dy] : {std::tuple{80, 21, 0, 1},
                              {80, 20, 0, -1},
                              {21, 75, 1, 0},
                              {20, 75, -1, 0},
                              {152, 20, 1, 0},
                              {8, 20, -1, 0},  // the round ends
                              {90, 98, 0, 1},
                              {90, 63, 0, -1},
                              {128, 80, 1, 0},
                              {53, 80, -1, 0}}) {
    ExpectSoftEdge(img, x, y, dx, dy);
  }
}

TEST_P(SdlBackendTest, ReuploadsChangedTexturesAndNewRegistriesReusingIds) {
  TextureId id = textures.Add("t", Solid(4, 4, {0, 255, 0, 255}));
  list.AddRect(0, id, {0, 0, 160, 120}, {0, 0, 1, 1}, {});
  ExpectNear(Pixel(Draw(), 80, 60), {0, 255, 0, 255});
  *textures.Edit(id) = Solid(8, 8, {255, 255, 0, 255});
  ExpectNear(Pixel(Draw(), 80, 60), {255, 255, 0, 255});

  TextureRegistry next;
  ASSERT_EQ(next.Add("other", Solid(8, 8, {255, 0, 255, 255})), id);
  backend->Render(list, next, kBlue);
  ExpectNear(Pixel(backend->ReadPixels(), 80, 60), {255, 0, 255, 255});
}

// Partial edits upload only their rectangles, from the right texels with the image's row pitch.
TEST_P(SdlBackendTest, UploadsTheChangedPartsOfATexture) {
  TextureId id = textures.Add("t", Solid(8, 8, {0, 255, 0, 255}), TextureFilter::kNearest);
  list.AddRect(0, id, {0, 0, 160, 120}, {0, 0, 1, 1}, {});  // a texel is 20 × 15 pixels
  auto texel = [](const Image& img, int x, int y) { return Pixel(img, x * 20 + 10, y * 15 + 7); };
  ExpectNear(texel(Draw(), 3, 3), {0, 255, 0, 255});
  Image& red = *textures.Edit(id, {2, 3, 2, 1});
  for (int x : {2, 3}) red.texel(x, 3)[1] = 0, red.texel(x, 3)[0] = 255;
  Image& yellow = *textures.Edit(id, {6, 5, 1, 2});
  for (int y : {5, 6}) yellow.texel(6, y)[0] = 255;
  Image img = Draw();
  for (auto [x, y] : {std::pair{2, 3}, {3, 3}}) ExpectNear(texel(img, x, y), {255, 0, 0, 255});
  for (auto [x, y] : {std::pair{6, 5}, {6, 6}}) ExpectNear(texel(img, x, y), {255, 255, 0, 255});
  for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {4, 3}, {5, 5}, {7, 7}})
    ExpectNear(texel(img, x, y), {0, 255, 0, 255});
}

TEST_P(SdlBackendTest, ClipsAndSkipsUnknownTextures) {
  list.SetClip(Rect{0, 0, 80, 120});
  list.AddRect(0, kNoTexture, {0, 0, 160, 120}, {0, 0, 1, 1}, {255, 255, 255, 255});
  list.SetClip(std::nullopt);
  list.AddRect(1, 42, {0, 0, 160, 120}, {0, 0, 1, 1}, {255, 0, 0, 255});
  list.SetClip(Rect{std::nanf(""), 0, 10, 10});  // shows nothing
  list.AddRect(2, kNoTexture, {0, 0, 160, 120}, {0, 0, 1, 1}, {0, 255, 0, 255});
  list.SetClip(Rect{-1e30f, -1e30f, 1e31f, 1e31f});  // shows everything
  list.AddRect(3, kNoTexture, {150, 110, 10, 10}, {0, 0, 1, 1}, {255, 255, 0, 255});
  Image img = Draw();
  EXPECT_EQ(backend->drawCalls(), 3);
  ExpectNear(Pixel(img, 155, 115), {255, 255, 0, 255});
  ExpectNear(Pixel(img, 40, 60), {255, 255, 255, 255});
  ExpectNear(Pixel(img, 120, 60), {0, 0, 255, 255});
}

TEST_P(SdlBackendTest, DropsTrianglesWithNonFiniteCorners) {
  const float nan = std::nanf("");
  list.AddRect(0, kNoTexture, {10, 10, 20, 20}, {0, 0, 1, 1}, {255, 0, 0, 255});
  list.AddRect(0, kNoTexture, {nan, 10, 1e30f, 20}, {0, 0, 1, 1}, {0, 255, 0, 255});
  const DrawVertex inf[4] = {{{100, 10}, {}, {0, 0}},
                             {{std::numeric_limits<float>::infinity(), 10}, {}, {1, 0}},
                             {{130, 40}, {}, {1, 1}},
                             {{100, 40}, {}, {0, 1}}};
  list.AddQuad(0, kNoTexture, inf);
  Image img = Draw();
  ExpectNear(Pixel(img, 20, 20), {255, 0, 0, 255});
  ExpectNear(Pixel(img, 5, 5), {0, 0, 255, 255});
  ExpectNear(Pixel(img, 105, 35), {255, 255, 255, 255});  // the quad's finite half
}

TEST_P(SdlBackendTest, ScreenshotWritesThePictureAsPng) {
  list.AddRect(0, kNoTexture, {10, 10, 20, 20}, {0, 0, 1, 1}, {255, 128, 0, 255});
  Image img = Draw();
  std::string path = ::testing::TempDir() + "render_screenshot_" + (GetParam() ? "gpu" : "sw") + ".png";
  ASSERT_TRUE(backend->Screenshot(path));
  std::optional<Image> loaded = PngCodec::Load(path);
  std::remove(path.c_str());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, img.width);
  EXPECT_EQ(loaded->height, img.height);
  EXPECT_EQ(loaded->pixels, img.pixels);
  ExpectNear(Pixel(*loaded, 20, 20), {255, 128, 0, 255});
}

INSTANTIATE_TEST_SUITE_P(Targets, SdlBackendTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gpu" : "Software"; });

// SDL's software rasteriser multiplies a textured triangle's area by a texel coordinate in 32-bit
// integers; past that range a box's middle slice sampled clear texels and the box vanished.
TEST(SdlBackend, SoftwareDrawsRoundedBoxesLargerThanItsIntegerRange) {
  struct Case {
    int width, height;
    Vector2 size;
    float cornerRadius, degrees;
  };
  // A tall floor as a portrait phone shows it (the 64-texel disc), one with a smaller corner
  // (another disc of the sheet) and a tilted one: the area counts, not the direction. Sizes where
  // the wrapped product happened to land on solid texels would pass unfixed; these do not.
  for (const Case& c : {Case{1100, 2900, {1000, 2800}, 40, 0}, Case{1100, 2900, {1000, 2600}, 12, 0},
                        Case{1200, 3000, {700, 2600}, 12, 10}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.size.x << "x" << c.size.y << " r" << c.cornerRadius << " " << c.degrees << " degrees");
    std::unique_ptr<SdlBackend> backend = SdlBackend::Offscreen(c.width, c.height, false);
    ASSERT_NE(backend, nullptr);
    TextureRegistry textures;
    DrawList list;
    ShapeAtlas atlas(textures);
    ShapePainter painter(list, atlas);
    const Rgba8 orange{255, 128, 0, 255};
    const float a = c.degrees * mathf::kDeg2Rad;
    const Vector2 right{std::cos(a), std::sin(a)}, down{-right.y, right.x};
    const Vector2 centre{c.width * 0.5f, c.height * 0.5f};
    painter.RoundedBox(0, centre, c.size, c.cornerRadius, orange, right);
    backend->Render(list, textures, kBlue);
    Image img = backend->ReadPixels();
    auto expectBox = [&](Vector2 local) {
      Vector2 p = centre + right * local.x + down * local.y;
      SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
      ExpectNear(Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)), orange);
    };
    expectBox({0, 0});
    const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
    // Across the box both ways, which crosses every cut through its middle: no seam shows.
    int seams = 0;
    auto isBox = [&](Vector2 local) {
      Vector2 p = centre + right * local.x + down * local.y;
      Rgba8 q = Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y));
      return std::abs(q.r - orange.r) <= 2 && std::abs(q.g - orange.g) <= 2 && std::abs(q.b - orange.b) <= 2;
    };
    for (float x = -hx + 6; x <= hx - 6; ++x) seams += !isBox({x, 0});
    for (float y = -hy + 6; y <= hy - 6; ++y) seams += !isBox({0, y});
    EXPECT_EQ(seams, 0);
    // Just inside each side (the edge slices) and a little further in (the middle slice).
    for (float inset : {6.0f, c.cornerRadius + 6}) {
      for (float along : {0.0f, 0.5f}) {
        expectBox({-hx + inset, hy * along});
        expectBox({hx - inset, -hy * along});
        expectBox({hx * along, -hy + inset});
        expectBox({-hx * along, hy - inset});
      }
    }
  }
}

// Corners tens of thousands of pixels out (a floor seen close up) overflow the integer edge
// products as well; the box still covers the target.
TEST(SdlBackend, SoftwareDrawsShapesReachingFarBeyondTheTarget) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::Offscreen(400, 300, false);
  ASSERT_NE(backend, nullptr);
  TextureRegistry textures;
  DrawList list;
  ShapeAtlas atlas(textures);
  ShapePainter painter(list, atlas);
  const Rgba8 orange{255, 128, 0, 255};
  painter.RoundedBox(0, {200, 150}, {60000, 50000}, 30, orange);
  painter.RoundedBox(0, {-30000, 150}, {600, 600}, 30, {0, 255, 0, 255});  // wholly outside
  backend->Render(list, textures, kBlue);
  Image img = backend->ReadPixels();
  for (int x : {0, 200, 399}) {
    for (int y : {0, 150, 299}) ExpectNear(Pixel(img, x, y), orange);
  }
}

// The app's path: a renderer for a window it made (hidden, under the offscreen driver).
TEST(SdlBackend, DrawsIntoAWindow) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  IgnoreLeaks(true);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 96, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    std::unique_ptr<SdlBackend> backend = SdlBackend::ForWindow(window, false);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->width(), 96);
    EXPECT_EQ(backend->height(), 64);
    TextureRegistry textures;
    DrawList list;
    list.AddRect(0, kNoTexture, {0, 0, 48, 64}, {0, 0, 1, 1}, {255, 0, 0, 255});
    backend->Render(list, textures, kBlue);
    Image img = backend->ReadPixels();
    ExpectNear(Pixel(img, 10, 10), {255, 0, 0, 255});
    ExpectNear(Pixel(img, 80, 10), {0, 0, 255, 255});
    backend->Present();
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  IgnoreLeaks(false);
}

TEST(SdlBackend, RefusesBadTargetsAndUnreadableFiles) {
  LogCapture log;
  EXPECT_EQ(SdlBackend::Offscreen(0, 10, false), nullptr);
  EXPECT_FALSE(PngCodec::Load("no/such/file.png").has_value());
  EXPECT_FALSE(PngCodec::Save("no/such/dir/out.png", Image(1, 1)));
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace klonkaro
