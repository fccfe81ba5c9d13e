#include "platform/render/shape_atlas.h"

#include <algorithm>
#include <cmath>

namespace klonkaro {

namespace {
constexpr int kSheetWidth = 512;
constexpr int kGap = 1;        // clear texels between regions so linear filtering never bleeds
constexpr float kFade = 2.0f;  // texels from opaque to clear
constexpr int kRampLength = 32;
constexpr int kRampHeight = 4;
}  // namespace

ShapeAtlas::ShapeAtlas(TextureRegistry& textures) {
  // Shelf packing, largest first: regions are squares of side 2 * extent.
  struct Placement {
    int x, y, side;
  };
  std::array<Placement, kDiscRadii.size() + 1> places{};
  int x = 0, y = 0, shelf = 0;
  auto place = [&](int side) {
    if (x + side > kSheetWidth) {
      x = 0;
      y += shelf + kGap;
      shelf = 0;
    }
    Placement p{x, y, side};
    x += side + kGap;
    shelf = std::max(shelf, side);
    return p;
  };
  for (size_t i = kDiscRadii.size(); i-- > 0;) {
    int extent = kDiscRadii[i] + static_cast<int>(kFade);
    places[i] = place(2 * extent);
  }
  places.back() = place(kRampLength);
  int height = y + shelf;

  Image sheet(kSheetWidth, height);
  // White everywhere, so filtering at a fading edge never darkens the colour.
  for (size_t i = 0; i < sheet.pixels.size(); i += 4)
    sheet.pixels[i] = sheet.pixels[i + 1] = sheet.pixels[i + 2] = 255;

  auto uvOf = [&](const Placement& p) {
    return Rect(static_cast<float>(p.x) / kSheetWidth, static_cast<float>(p.y) / height,
                static_cast<float>(p.side) / kSheetWidth, static_cast<float>(p.side) / height);
  };
  for (size_t i = 0; i < kDiscRadii.size(); ++i) {
    const Placement& p = places[i];
    float radius = static_cast<float>(kDiscRadii[i]);
    float centre = p.side * 0.5f;
    for (int ty = 0; ty < p.side; ++ty) {
      for (int tx = 0; tx < p.side; ++tx) {
        float d = std::hypot(tx + 0.5f - centre, ty + 0.5f - centre);
        float alpha = std::clamp((radius + kFade * 0.5f - d) / kFade, 0.0f, 1.0f);
        sheet.texel(p.x + tx, p.y + ty)[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
      }
    }
    discs_[i] = {radius, centre, uvOf(p)};
  }
  const Placement& ramp = places.back();
  for (int ty = 0; ty < kRampHeight; ++ty) {
    for (int tx = 0; tx < kRampLength; ++tx) {
      sheet.texel(ramp.x + tx, ramp.y + ty)[3] = static_cast<uint8_t>(255 * tx / (kRampLength - 1));
    }
  }
  // From the first texel's centre to the last's, on the line between the two middle rows.
  ramp_ = Rect((ramp.x + 0.5f) / kSheetWidth, (ramp.y + kRampHeight * 0.5f) / height,
               (kRampLength - 1.0f) / kSheetWidth, 0);
  texture_ = textures.Add(kTextureName, std::move(sheet), TextureFilter::kLinear);
}

Vector2 ShapeAtlas::FadeUv(float coverage) const {
  return {ramp_.x + ramp_.width * std::clamp(coverage, 0.0f, 1.0f), ramp_.y};
}

const ShapeAtlas::Disc& ShapeAtlas::DiscFor(float pixelRadius) const {
  for (const Disc& d : discs_) {
    if (d.radius >= pixelRadius) return d;
  }
  return discs_.back();
}

}  // namespace klonkaro
