/*
 * Checks RenderService from scene to pixels. The scene fixture draws sprites, lines and
 * screen-layer shapes through an offscreen SDL backend and compares single pixels with positions
 * worked out by hand. The plain tests run without a backend and look at the draw list, at poses
 * supplied for drawing, and at components loaded from content. In the fixture the content folder
 * and the backend must be in place before a frame is drawn, and the backend is detached again
 * before it is destroyed.
 */
#include "platform/render/render_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/png_codec.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const Color kBackground{0.1f, 0.1f, 0.1f, 1};

Rgba8 Pixel(const Image& img, int x, int y) {
  const uint8_t* t = img.texel(x, y);
  return {t[0], t[1], t[2], t[3]};
}

::testing::AssertionResult Near(Rgba8 actual, Color expected, int tolerance = 3) {
  Rgba8 e = Rgba8::From(expected);
  // Alpha is not compared. The channel differences are computed as int, so they can go below zero
  // without wrapping.
  if (std::abs(actual.r - e.r) <= tolerance && std::abs(actual.g - e.g) <= tolerance &&
      std::abs(actual.b - e.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  // The unary plus turns each byte into an int; streamed as it is, a byte would print as a
  // character.
  return ::testing::AssertionFailure() << "pixel " << +actual.r << "," << +actual.g << "," << +actual.b
                                       << " expected " << +e.r << "," << +e.g << "," << +e.b;
}

// A small scene on a 320 x 180 software target: 20 pixels per unit, the origin at (160, 90).
class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests may run in parallel processes: each gets its own folder.
    assets = std::filesystem::path(::testing::TempDir()) /
             ("render_scene_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "_" + std::to_string(::getpid()));
    // Sprite names are looked up below resources and carry no extension, so "test/checker" finds
    // the file saved here.
    std::filesystem::create_directories(assets / "resources" / "test");
    world.Service<Content>().SetAssetsFolder(assets.string());
    // A 2 x 2 image: red, green over blue, white.
    Image checker(2, 2);
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    checker.pixels.assign(std::begin(texels), std::end(texels));
    ASSERT_TRUE(PngCodec::Save((assets / "resources" / "test" / "checker.png").string(), checker));

    backend = SdlBackend::Offscreen(320, 180, false);
    ASSERT_NE(backend, nullptr);
    // The service gets a plain pointer, and the fixture keeps ownership.
    service().SetBackend(backend.get());

    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    // Half the view height: 9 units over 180 pixels give the 20 pixels per unit that the expected
    // positions use.
    camera.orthographicSize = 4.5f;
    camera.backgroundColor = kBackground;
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so the backend goes before the world. Detaching it
    // first keeps the service from holding a dead pointer.
    service().SetBackend(nullptr);
    std::filesystem::remove_all(assets);
  }

  RenderService& service() { return world.Service<RenderService>(); }
  SpriteRenderer& Sprite(SpriteShape shape, Vector3 position, Vector2 size, Color color, int order = 0) {
    GameObject& go = world.CreateObject("Sprite");
    go.transform().SetPosition(position);
    auto& s = go.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    return s;
  }
  // Ticking the world draws the frame, so the pixels read back show every change made since the
  // last call.
  Image Frame() {
    world.Tick(kFrame);
    return backend->ReadPixels();
  }

  World world;
  std::filesystem::path assets;
  std::unique_ptr<SdlBackend> backend;
};

TEST_F(RenderSceneTest, DrawsTheSceneInAFewCalls) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  Sprite(SpriteShape::kCircle, {-4, 0, 0}, {2, 2}, red);
  // The box covers x 130 to 190 and y 40 to 60. World z = 2 is 40 pixels above the centre, since
  // pixel rows count downward.
  Sprite(SpriteShape::kRoundedBox, {0, 0, 2}, {3, 1}, green);
  Sprite(SpriteShape::kCircle, {0, 0, 2}, {0.6f, 0.6f}, white, 5);  // above the box
  Sprite(SpriteShape::kCircle, {-1, 0, 2}, {0.6f, 0.6f}, red, -1);  // under the box
  // Its centre is at (240, 120), and once turned it reaches from y = 100 to 140, so the sample at
  // 135 is inside and the one at 145 outside.
  SpriteRenderer& capsule = Sprite(SpriteShape::kCapsule, {4, 0, -1.5f}, {2, 0.6f}, yellow);
  capsule.transform().SetEulerAngles({0, 90, 0});  // long side along z: upright on screen
  SpriteRenderer& image = Sprite(SpriteShape::kImage, {4, 0, 2.5f}, {2, 2}, white);
  image.sprite = "test/checker";
  SpriteRenderer& flipped = Sprite(SpriteShape::kImage, {-6, 0, 2.5f}, {2, 2}, white);
  flipped.sprite = "test/checker";
  flipped.flipX = true;
  // The line runs along y = 160 and is 6 pixels thick. It adds no draw call of its own, as the
  // total at the end shows.
  GameObject& lineObject = world.CreateObject("Line");
  auto& line = lineObject.AddComponent<LineRenderer>();
  line.positions = {{-6, 0, -3.5f}, {6, 0, -3.5f}};
  line.startWidth = line.endWidth = 0.3f;
  line.SetColors(blue, blue);

  Image img = Frame();
  ASSERT_EQ(img.width, 320);
  for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 179}, {319, 179}})
    EXPECT_TRUE(Near(Pixel(img, x, y), kBackground));
  EXPECT_TRUE(Near(Pixel(img, 80, 90), red));
  EXPECT_TRUE(Near(Pixel(img, 135, 50), green));
  EXPECT_TRUE(Near(Pixel(img, 160, 50), white));
  EXPECT_TRUE(Near(Pixel(img, 140, 50), green));  // the box hides the red circle under it
  EXPECT_TRUE(Near(Pixel(img, 240, 120), yellow));
  EXPECT_TRUE(Near(Pixel(img, 240, 135), yellow));
  EXPECT_TRUE(Near(Pixel(img, 240, 145), kBackground));
  EXPECT_TRUE(Near(Pixel(img, 252, 120), kBackground));  // 0.6 wide: ends 6 px from its axis
  EXPECT_TRUE(Near(Pixel(img, 160, 160), blue));
  EXPECT_TRUE(Near(Pixel(img, 160, 170), kBackground));
  // The image spans 220..260 x 20..60 pixels; its quadrants are the texels; the flipped one mirrors.
  EXPECT_TRUE(Near(Pixel(img, 228, 28), red));
  EXPECT_TRUE(Near(Pixel(img, 252, 28), green));
  EXPECT_TRUE(Near(Pixel(img, 228, 52), blue));
  EXPECT_TRUE(Near(Pixel(img, 252, 52), white));
  EXPECT_TRUE(Near(Pixel(img, 28, 28), green));
  EXPECT_TRUE(Near(Pixel(img, 52, 28), red));
  // The red circle's right edge (x = 100) blends into the background over a pixel or two.
  int blended = 0;
  for (int x = 97; x <= 103; ++x) {
    Rgba8 p = Pixel(img, x, 90);
    // Background red is about 26 and the circle's is 255, so a value between 50 and 205 can only
    // be a mix of the two.
    if (p.r > 50 && p.r < 205) ++blended;
  }
  EXPECT_GE(blended, 1);
  // Atlas shapes at orders -1, 0 and 5, images at 0.
  EXPECT_EQ(backend->drawCalls(), 4);
}

TEST_F(RenderSceneTest, ScreenLayerDrawsOverTheWorldAndScreenshotsMatchTheFrame) {
  // The green box is 16 x 9 units, exactly the whole view, so any other colour must come from the
  // screen layer.
  Sprite(SpriteShape::kRoundedBox, {0, 0, 0}, {16, 9}, {0, 1, 0, 1}, 1000);
  auto sub = service().onDrawScreen().Subscribe([](RenderService& s) {
    // Position and size are in pixels here. Order -1000 still ends up above the box at 1000
    // because the layer is compared before the order.
    s.painter().RoundedBox(-1000, {160, 90}, {40, 20}, 4, {255, 0, 255, 255});
  });
  Image img = Frame();
  EXPECT_TRUE(Near(Pixel(img, 160, 90), {1, 0, 1, 1}));
  EXPECT_TRUE(Near(Pixel(img, 100, 90), {0, 1, 0, 1}));

  std::string path = (assets / "shot.png").string();
  // No tick happens in between, so the saved picture must equal the frame byte for byte.
  ASSERT_TRUE(service().Screenshot(path));
  std::optional<Image> shot = PngCodec::Load(path);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->pixels, img.pixels);
}

TEST_F(RenderSceneTest, DisabledRenderersAndCamerasDrawNothing) {
  SpriteRenderer& s = Sprite(SpriteShape::kCircle, {0, 0, 0}, {4, 4}, {1, 0, 0, 1});
  s.SetEnabled(false);
  EXPECT_TRUE(Near(Pixel(Frame(), 160, 90), kBackground));
  s.SetEnabled(true);
  EXPECT_TRUE(Near(Pixel(Frame(), 160, 90), {1, 0, 0, 1}));
  // Without an active camera the frame is cleared to black, not to that camera's background, and
  // nothing is submitted.
  Camera::main()->gameObject().SetActive(false);
  Image img = Frame();
  EXPECT_TRUE(Near(Pixel(img, 160, 90), Color::black()));
  EXPECT_EQ(backend->drawCalls(), 0);
}

TEST_F(RenderSceneTest, SpriteNamesMustStayInsideTheResourcesFolder) {
  std::filesystem::create_directories(assets / "secret");
  // The file really exists, so the first two names fail because of how they are written and not
  // because nothing is there.
  ASSERT_TRUE(PngCodec::Save((assets / "secret" / "x.png").string(), Image(1, 1)));
  LogCapture log;
  for (const char* name :
       {"../secret/x", "test/../../secret/x", "/tmp/x", "", "test//checker", "C:x", "missing"}) {
    EXPECT_EQ(service().SpriteTexture(name), kNoTexture) << name;
    // The second request must fail as well but without logging, which is why 14 calls leave 7
    // lines.
    EXPECT_EQ(service().SpriteTexture(name), kNoTexture) << name;
  }
  EXPECT_EQ(log.lines().size(), 7u);  // once per name
  // A well-formed name still loads, so the failures above are not caused by a wrong assets folder.
  EXPECT_NE(service().SpriteTexture("test/checker"), kNoTexture);
}

TEST(RenderService, BuildsTheFrameWithoutABackend) {
  World world;
  RenderService& service = world.Service<RenderService>();
  service.SetScreenSize(640, 360);
  world.CreateObject("Camera").AddComponent<Camera>();
  world.CreateObject("A").AddComponent<SpriteRenderer>();
  world.Tick(kFrame);
  // The frame is built and batched even though nothing can show it; only the screenshot needs a
  // backend, and it reports failure with one log line.
  EXPECT_EQ(service.drawList().Batches().size(), 1u);
  EXPECT_EQ(Camera::main()->pixelWidth(), 640);
  LogCapture log;
  EXPECT_FALSE(service.Screenshot("unused.png"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RenderService, DrawsObjectsUnderABodyAtItsInterpolatedPose) {
  World world;
  RenderService& service = world.Service<RenderService>();
  world.CreateObject("Camera").AddComponent<Camera>();  // 72 pixels per unit, origin at (640, 360)
  GameObject& body = world.CreateObject("Body");
  body.transform().SetPosition({1, 0, 0});
  GameObject& part = world.CreateObject("Part", &body.transform());
  part.transform().SetLocalPosition({1, 0, 0});
  part.AddComponent<SpriteRenderer>();
  // A different order keeps this sprite out of the part's batch, so batches[0] is the part and
  // batches[1] the free object.
  world.CreateObject("Free").AddComponent<SpriteRenderer>().sortingOrder = 1;
  float seenAlpha = -1;
  // The source receives the alpha given to Draw and lists the transforms to draw elsewhere. An
  // object below a listed one follows it, while one outside stays at its own position.
  service.SetPoseSource([&](float alpha, std::vector<DrawPose>& out) {
    seenAlpha = alpha;
    // Drawn half a unit back toward the origin and turned a quarter: local +x runs along world -z.
    out.push_back({&body.transform(), {0.5f, 0, 0}, Quaternion::Euler(0, 90, 0)});
  });
  service.Draw(0.25f);
  EXPECT_FLOAT_EQ(seenAlpha, 0.25f);
  const auto& batches = service.drawList().Batches();
  ASSERT_EQ(batches.size(), 2u);
  auto centre = [](const DrawBatch& b) { return (b.vertices[0].position + b.vertices[2].position) * 0.5f; };
  // The part sits 1 unit along the body's local +x, which now points to -z: (0.5, 0, 0) becomes
  // (0.5, 0, -1), or 36 pixels right and 72 down.
  Vector2 p = centre(batches[0]);  // at (0.5, 0, -1): down the screen from the drawn body
  EXPECT_NEAR(p.x, 640 + 36, 1e-3f);
  EXPECT_NEAR(p.y, 360 + 72, 1e-3f);
  Vector2 free = centre(batches[1]);
  EXPECT_NEAR(free.x, 640, 1e-3f);
  EXPECT_NEAR(free.y, 360, 1e-3f);
  // The objects themselves are untouched.
  EXPECT_EQ(part.transform().position(), (Vector3{2, 0, 0}));
  // The drawn position can be asked for separately and differs from the transform's own (2, 0, 0).
  Vector3 drawn = service.DrawPosition(part.transform());
  EXPECT_NEAR(drawn.x, 0.5f, 1e-5f);
  EXPECT_NEAR(drawn.z, -1, 1e-5f);
}

TEST(RenderService, ComponentsLoadFromContentByName) {
  World world;
  Content& content = world.Service<Content>();
  GameObject& t = content.AddTemplate("templates/Dot", R"({
    "name": "Dot",
    "components": [
      {"type": "SpriteRenderer", "shape": "RoundedBox", "color": [1, 0, 0, 1], "size": [2, 1], "sortingOrder": 3, "flipX": true},
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0]], "useWorldSpace": false, "startWidth": 0.2},
      {"type": "Camera", "orthographicSize": 7, "backgroundColor": [0, 0, 1, 1]}
    ]})");
  // Fields are matched by name, and enum values are given as strings such as "RoundedBox". The
  // checks read the instance, not the template.
  GameObject& go = world.Instantiate(t);
  auto* s = go.GetComponent<SpriteRenderer>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->shape, SpriteShape::kRoundedBox);
  EXPECT_EQ(s->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(s->size, (Vector2{2, 1}));
  EXPECT_EQ(s->sortingOrder, 3);
  EXPECT_TRUE(s->flipX);
  auto* l = go.GetComponent<LineRenderer>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->positionCount(), 2);
  EXPECT_FALSE(l->useWorldSpace);
  EXPECT_FLOAT_EQ(l->startWidth, 0.2f);
  ASSERT_NE(go.GetComponent<Camera>(), nullptr);
  EXPECT_FLOAT_EQ(go.GetComponent<Camera>()->orthographicSize, 7);
  // The template holds a camera too, but it must not count as a live one: the main camera is the
  // instance's.
  EXPECT_EQ(Camera::main(), go.GetComponent<Camera>());
}

}  // namespace
}  // namespace klonkaro
