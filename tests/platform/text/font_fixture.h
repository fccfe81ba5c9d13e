#pragma once
// The UI font for text tests: the Lato files scripts/setup copies into assets/fonts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/font.h"

namespace klonkaro {

inline std::string FontPath(const std::string& name) {
  return std::string(KLONKARO_TEST_DATA) + "/../../assets/fonts/" + name + ".ttf";
}

inline std::unique_ptr<Font> LoadFont(TextureRegistry& textures, const std::string& name = "Lato-Black") {
  auto font = Font::FromFile(FontPath(name), name, textures);
  EXPECT_NE(font, nullptr) << "run scripts/setup to copy the fonts";
  return font;
}

}  // namespace klonkaro
