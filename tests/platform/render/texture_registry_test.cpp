#include "platform/render/texture_registry.h"

#include <gtest/gtest.h>

#include <vector>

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

// What a consumer that last took version `since` must upload again, as the edits go by.
TEST(TextureRegistry, ChangedSinceIsWhatAConsumerLacks) {
  TextureRegistry reg, other;
  TextureId id = reg.Add("page", Image(64, 64));
  auto version = [&] { return reg.Get(id)->version; };
  const PixelRect whole{0, 0, 64, 64}, none{};
  const uint64_t added = version();
  reg.Edit(id, {4, 4, 8, 8});
  const uint64_t first = version();
  reg.Edit(id, {20, 2, 4, 4});
  const uint64_t second = version();
  reg.Edit(id, {60, 62, 10, 10});  // cut to the image
  const uint64_t third = version();
  struct Case {
    const char* what;
    uint64_t since;
    PixelRect expected;
  };
  for (const Case& c : std::vector<Case>{
           {"up to date", third, none},
           {"one partial edit", second, {60, 62, 4, 2}},
           {"two edits unioned", first, {20, 2, 44, 62}},
           {"every edit since the image came", added, {4, 2, 60, 62}},
           {"never uploaded", 0, whole},
           {"a version of another texture", other.Get(other.Add("x", Image(64, 64)))->version, whole},
       }) {
    EXPECT_EQ(reg.ChangedSince(id, c.since), c.expected) << c.what;
  }
  EXPECT_EQ(reg.ChangedSince(99, 0), none);

  // A whole-image edit is all a consumer from before it needs, and restarts the record.
  reg.Edit(id)->texel(0, 0)[0] = 1;
  const uint64_t cleared = version();
  EXPECT_EQ(reg.ChangedSince(id, third), whole);
  EXPECT_EQ(reg.ChangedSince(id, cleared), none);
  reg.Edit(id, {1, 1, 1, 1});
  EXPECT_EQ(reg.ChangedSince(id, cleared), (PixelRect{1, 1, 1, 1}));
  EXPECT_EQ(reg.ChangedSince(id, third), whole);
  // So does an edit naming the whole image, and adding the name again.
  const uint64_t small = version();
  reg.Edit(id, {-5, -5, 100, 100});
  EXPECT_EQ(reg.ChangedSince(id, small), whole);
  reg.Edit(id, {3, 3, 1, 1});
  const uint64_t beforeAdd = version();
  reg.Add("page", Image(64, 64));
  EXPECT_EQ(reg.ChangedSince(id, beforeAdd), whole);
}

TEST(TextureRegistry, AConsumerBeyondTheRecordedEditsTakesTheWholeImage) {
  TextureRegistry reg;
  TextureId id = reg.Add("page", Image(256, 256));
  std::vector<uint64_t> versions{reg.Get(id)->version};
  for (int i = 0; i < TextureRegistry::kEditHistory; ++i) {
    reg.Edit(id, {i, 2 * i, 1, 1});
    versions.push_back(reg.Get(id)->version);
  }
  // The image's own version has left the record; the first edit's is the oldest kept.
  EXPECT_EQ(reg.ChangedSince(id, versions[0]), (PixelRect{0, 0, 256, 256}));
  const int n = TextureRegistry::kEditHistory;
  EXPECT_EQ(reg.ChangedSince(id, versions[1]), (PixelRect{1, 2, n - 1, 2 * n - 3}));
  EXPECT_EQ(reg.ChangedSince(id, versions[static_cast<size_t>(n - 1)]), (PixelRect{n - 1, 2 * n - 2, 1, 1}));
}

}  // namespace
}  // namespace klonkaro
