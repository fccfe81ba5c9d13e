#pragma once
// The sheet of soft-edged shapes every flat shape is drawn from, so circles, boxes, capsules and
// lines of one sorting order share one texture and one draw call.
//
// It holds a fade ramp (white, alpha rising from 0 to 1 along it) and discs of several radii.
// Each disc fades from opaque to clear over two texels around its radius; drawing picks the
// smallest disc at least as large as the shape, so the fade lands between one and two pixels on
// screen at any size up to the largest disc (larger corners get a proportionally softer edge).

#include <array>

#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/render/texture_registry.h"

namespace klonkaro {

class ShapeAtlas {
 public:
  struct Disc {
    float radius;  // texels from the centre to the half-transparent contour
    float extent;  // texels from the centre to the region's edge (radius plus the fade)
    Rect uv;       // the region; the disc is centred in it
  };

  static constexpr const char* kTextureName = "shapes";

  // Builds the sheet and registers it in `textures` under kTextureName.
  explicit ShapeAtlas(TextureRegistry& textures);

  TextureId texture() const { return texture_; }
  // The smallest disc whose radius is at least `pixelRadius`, else the largest.
  const Disc& DiscFor(float pixelRadius) const;
  // A point of the ramp that samples white at `coverage` (0..1) alpha. Strips fade their edges
  // by interpolating between ramp points rather than vertex alpha, which SDL's software
  // renderer ignores.
  Vector2 FadeUv(float coverage) const;

  static constexpr std::array<int, 7> kDiscRadii = {2, 4, 8, 16, 32, 64, 128};

 private:
  TextureId texture_ = kNoTexture;
  std::array<Disc, kDiscRadii.size()> discs_{};
  Rect ramp_;  // uv of the ramp's first and last texel centres, along x
};

}  // namespace klonkaro
