// Glyphs that appear after their atlas page was first uploaded reach the screen: the backend
// uploads only the changed part of the page, and a part it missed would draw blank.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sdl_backend.h"
#include "platform/text/font_fixture.h"
#include "platform/text/text_layout.h"

namespace klonkaro {
namespace {

class GlyphUploadTest : public ::testing::Test {
 protected:
  struct Label {
    std::string text;
    float size;
    Vector2 at;
    TextLayout layout;
  };

  void SetUp() override {
    font = LoadFont(textures);
    ASSERT_NE(font, nullptr);
    backend = SdlBackend::Offscreen(320, 200, /*gpu=*/false);
    ASSERT_NE(backend, nullptr);
  }
  void Show(std::string text, float size, Vector2 at) { labels.push_back({std::move(text), size, at, {}}); }

  // Lays out and draws every label (glyphs new to the atlas are written now), renders on the
  // backend that has drawn the earlier frames and on a fresh one, which uploads whole pages.
  void ExpectFrameLikeAFreshUpload() {
    DrawList list;
    for (Label& l : labels) {
      TextStyle style;
      style.fontSize = l.size;
      l.layout.Update(*font, l.text, style, {300, 40});
      l.layout.Draw(list, 0, l.at, Color::white());
    }
    backend->Render(list, textures, Color::black());
    Image img = backend->ReadPixels();
    auto fresh = SdlBackend::Offscreen(320, 200, /*gpu=*/false);
    fresh->Render(list, textures, Color::black());
    EXPECT_TRUE(img.pixels == fresh->ReadPixels().pixels);
    // Not blank on both: every glyph shows ink.
    for (Label& l : labels) {
      TextStyle style;
      style.fontSize = l.size;
      for (const GlyphQuad& q : l.layout.Update(*font, l.text, style, {300, 40}).quads) {
        int ink = 0;
        for (int y = static_cast<int>(l.at.y + q.rect.yMin()); y < static_cast<int>(l.at.y + q.rect.yMax());
             ++y) {
          for (int x = static_cast<int>(l.at.x + q.rect.xMin()); x < static_cast<int>(l.at.x + q.rect.xMax());
               ++x) {
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && img.texel(x, y)[0] > 200) ++ink;
          }
        }
        EXPECT_GT(ink, 10) << l.text << ": " << static_cast<char>(q.codepoint);
      }
    }
  }

  TextureRegistry textures;
  std::unique_ptr<Font> font;
  std::unique_ptr<SdlBackend> backend;
  std::vector<Label> labels;
};

TEST_F(GlyphUploadTest, TextWithNewGlyphsInLaterFramesShows) {
  Show("Hello", 32, {10, 10});
  ExpectFrameLikeAFreshUpload();
  // One label of new glyphs, then two at a new size: an upload of several edits at once.
  Show("WORLD 42", 32, {10, 55});
  ExpectFrameLikeAFreshUpload();
  Show("Quiz 7", 28, {10, 100});
  Show("JAM 9", 28, {10, 145});
  ExpectFrameLikeAFreshUpload();
}

}  // namespace
}  // namespace klonkaro
