/*
 * Follows a label on a game object from world space through a camera to the render service's draw
 * list. The fixture builds a world with one camera and one label; a test changes either, ticks the
 * world and inspects the glyph vertices of that frame. Changes show only after a tick, since that
 * is when the list is filled. One test goes further and reads painted pixels from a software
 * backend.
 */
#include "platform/text/world_label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/sdl_backend.h"
#include "platform/text/font_library.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A top-down camera over a 320 x 180 target: 18 pixels per unit, the origin at (160, 90).
class WorldLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the first tick, by which time the label needs its font file.
    world.Service<Content>().SetAssetsFolder(std::string(KLONKARO_TEST_DATA) + "/../../assets");
    service().SetScreenSize(320, 180);
    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 10, 0});
    // Looking straight down, world x runs to the right of the screen and world z runs up.
    cam.transform().SetEulerAngles({90, 0, 0});
    camera = &cam.AddComponent<Camera>();
    // Half the visible height in units: 180 pixels over 10 units give 18 per unit.
    camera->orthographicSize = 5;
    GameObject& go = world.CreateObject("Health");
    go.transform().SetPosition({2, 0, 1});
    label = &go.AddComponent<WorldLabel>();
    label->text = "42";
    label->sortingOrder = 7;
    label->characterSize = 2;
  }
  RenderService& service() { return world.Service<RenderService>(); }

  struct Box {
    // Starts inside out so that the first vertex sets all four sides. With no vertices it stays
    // that way, so check the count before using the corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    size_t vertices = 0;
    Vector2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  };
  // The world-layer glyph quads of the last frame.
  Box Glyphs() {
    Box box;
    Font* font = world.Service<FontLibrary>().Get(label->font);
    for (const DrawBatch& b : service().drawList().Batches()) {
      // Leaves out other layers and textures. A font that failed to load matches nothing, so the
      // box comes back empty.
      if (b.layer != RenderService::kWorldLayer || !font || b.texture != font->atlas().texture(0)) continue;
      EXPECT_EQ(b.order, 7);
      for (const DrawVertex& v : b.vertices) {
        box.x0 = std::min(box.x0, v.position.x), box.x1 = std::max(box.x1, v.position.x);
        box.y0 = std::min(box.y0, v.position.y), box.y1 = std::max(box.y1, v.position.y);
      }
      box.vertices += b.vertices.size();
    }
    return box;
  }

  World world;
  Camera* camera = nullptr;
  WorldLabel* label = nullptr;
};

TEST_F(WorldLabelTest, StandsCentredOnItsObjectAtTheCamerasScale) {
  world.Tick(kFrame);
  Vector2 point = camera->WorldToPixel(label->transform().position());
  // x = 2 moves the point 36 pixels right and z = 1 moves it 18 up, to (196, 72).
  EXPECT_EQ(point, Vector2(160 + 2 * 18, 90 - 1 * 18));
  Box box = Glyphs();
  ASSERT_EQ(box.vertices, 8u);
  EXPECT_NEAR(box.centre().x, point.x, 2);
  EXPECT_NEAR(box.centre().y, point.y, 3);
  // characterSize is the em in world units, so 2 becomes 36 pixels.
  float em = 2 * 18;
  EXPECT_EQ(label->layout().result().fontSize, em);
  EXPECT_NEAR(box.y1 - box.y0, 0.72f * em, 3);  // digits stand a cap height tall

  // Zooming in twice as far doubles the text, laid out again at the new size.
  camera->orthographicSize = 2.5f;
  world.Tick(kFrame);
  Box zoomed = Glyphs();
  EXPECT_NEAR(zoomed.y1 - zoomed.y0, 2 * (box.y1 - box.y0), 3);
  EXPECT_EQ(label->layout().result().fontSize, 2 * em);
  EXPECT_EQ(label->layout().builds(), 2u);
  // A further tick with nothing changed reuses the layout.
  world.Tick(kFrame);
  EXPECT_EQ(label->layout().builds(), 2u);
}

TEST_F(WorldLabelTest, TheAnchorPicksThePointOnTheObject) {
  label->anchor = TextAnchor::kUpperLeft;
  world.Tick(kFrame);
  Vector2 point = camera->WorldToPixel(label->transform().position());
  Box box = Glyphs();
  EXPECT_GE(box.x0, point.x - 1);
  // Allows for the blank margin at the left of the first digit.
  EXPECT_LT(box.x0, point.x + 6);
  EXPECT_GT(box.y0, point.y);  // the ascent leaves room above the digits
  label->anchor = TextAnchor::kLowerRight;
  world.Tick(kFrame);
  box = Glyphs();
  EXPECT_LE(box.x1, point.x + 1);
  // Digits have no descenders, so the room for the descent stays empty above the point.
  EXPECT_LT(box.y1, point.y);
}

TEST_F(WorldLabelTest, HiddenEmptyOrFontlessLabelsDrawNothing) {
  label->gameObject().SetActive(false);
  world.Tick(kFrame);
  EXPECT_EQ(Glyphs().vertices, 0u);
  // Each reason to hide is undone before the next is tried, so that every check rests on one
  // cause.
  label->gameObject().SetActive(true);
  label->SetEnabled(false);
  world.Tick(kFrame);
  EXPECT_EQ(Glyphs().vertices, 0u);
  label->SetEnabled(true);
  label->text.clear();
  world.Tick(kFrame);
  EXPECT_EQ(Glyphs().vertices, 0u);

  label->text = "42";
  LogCapture log;
  // A name without a file, one that climbs out of the folder and one starting with a slash are all
  // refused.
  for (const char* name : {"NoSuchFont", "../fonts/Lato-Black", "/Lato-Black"}) {
    label->font = name;
    world.Tick(kFrame);
    // The second tick would log again if failed names were not remembered, giving six lines
    // instead of three.
    world.Tick(kFrame);
    // Counts the whole list because Glyphs() returns an empty box when there is no font, which
    // would pass whatever was drawn.
    EXPECT_EQ(service().drawList().vertexCount(), 0u) << name;
  }
  EXPECT_EQ(log.lines().size(), 3u);  // once per name, not per frame
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(WorldLabelTest, IsPaintedWhereTheCameraSeesIt) {
  auto backend = SdlBackend::Offscreen(320, 180, /*gpu=*/false);
  ASSERT_NE(backend, nullptr);
  service().SetBackend(backend.get());
  camera->backgroundColor = Color::black();
  label->color = Color(1, 1, 0.2f, 1);
  world.Tick(kFrame);
  Image img = backend->ReadPixels();
  // The service holds only a plain pointer, and the local backend is destroyed before the
  // fixture's world, so it must be detached here.
  service().SetBackend(nullptr);
  Vector2 point = camera->WorldToPixel(label->transform().position());
  int near = 0, far = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* t = img.texel(x, y);
      if (t[0] < 100) continue;
      // The label's blue is 0.2 against a green of 1, and blending with black keeps that order at
      // soft edges.
      EXPECT_GT(t[1], t[2]);  // yellow, not white
      // The window reaches 36 pixels to either side and 20 up and down, enough for two digits
      // about 26 pixels tall; any lit pixel beyond it fails the test.
      bool close = std::abs(x - point.x) < 36 && std::abs(y - point.y) < 20;
      (close ? near : far)++;
    }
  }
  EXPECT_GT(near, 150);
  EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace klonkaro
