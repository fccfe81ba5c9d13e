/*
 * Checks that the font library loads each named font once, returns the same pointer afterwards and
 * registers its atlas texture as "font/" plus the name.
 */
#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

TEST(FontLibraryTest, LoadsEachFontOnceIntoTheWorldsTextures) {
  World world;
  // Set before the first Get, which loads from this folder.
  world.Service<Content>().SetAssetsFolder(std::string(KLONKARO_TEST_DATA) + "/../../assets");
  FontLibrary& fonts = world.Service<FontLibrary>();
  Font* black = fonts.Get(FontLibrary::kUiFont);
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(fonts.Get("Lato-Black"), black);
  Font* bold = fonts.Get("Lato-Bold");
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold, black);
  TextureRegistry& textures = world.Service<RenderService>().textures();
  EXPECT_EQ(textures.Find("font/Lato-Black"), black->atlas().texture(0));
  EXPECT_EQ(textures.Find("font/Lato-Bold"), bold->atlas().texture(0));

  LogCapture log;
  // Four lookups fail but three lines are expected, so one must stay silent; "Missing" is the only
  // name asked for twice.
  EXPECT_EQ(fonts.Get("Missing"), nullptr);
  EXPECT_EQ(fonts.Get("Missing"), nullptr);
  EXPECT_EQ(fonts.Get(".hidden"), nullptr);
  EXPECT_EQ(fonts.Get(""), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace klonkaro
