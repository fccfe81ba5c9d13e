#include "platform/render/texture_registry.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

TEST(TextureRegistry, NamesIdsAndVersions) {
  TextureRegistry reg;
  TextureId a = reg.Add("a", Image(2, 2));
  TextureId b = reg.Add("b", Image(4, 4), TextureFilter::kNearest);
  EXPECT_NE(a, kNoTexture);
  EXPECT_NE(a, b);
  EXPECT_EQ(reg.Find("b"), b);
  EXPECT_EQ(reg.Find("missing"), kNoTexture);
  EXPECT_EQ(reg.Get(kNoTexture), nullptr);
  EXPECT_EQ(reg.Get(99), nullptr);
  EXPECT_EQ(reg.Edit(99), nullptr);
  EXPECT_EQ(reg.Get(b)->filter, TextureFilter::kNearest);

  uint64_t v = reg.Get(a)->version;
  reg.Edit(a)->texel(1, 1)[0] = 7;
  EXPECT_NE(reg.Get(a)->version, v);
  EXPECT_EQ(reg.Get(a)->image.texel(1, 1)[0], 7);

  // Adding a name again replaces the image under the same id.
  v = reg.Get(a)->version;
  EXPECT_EQ(reg.Add("a", Image(8, 1)), a);
  EXPECT_EQ(reg.Get(a)->image.width, 8);
  EXPECT_NE(reg.Get(a)->version, v);
  EXPECT_EQ(reg.size(), 2u);
}

TEST(TextureRegistry, VersionsDifferAcrossRegistriesThatReuseIds) {
  TextureRegistry first, second;
  TextureId a = first.Add("x", Image(1, 1));
  TextureId b = second.Add("y", Image(1, 1));
  ASSERT_EQ(a, b);
  EXPECT_NE(first.Get(a)->version, second.Get(b)->version);
}

}  // namespace
}  // namespace klonkaro
