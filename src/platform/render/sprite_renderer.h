#pragma once
// A flat shape or an image lying on the ground plane at its object's position, turned with the
// object about the vertical axis and scaled by its x and z scale. Sizes are in world units:
//   kCircle: diameter size.x;  kRing: outer diameter size.x, band `thickness`;
//   kRoundedBox: size (local x by local z), corners `cornerRadius`;
//   kCapsule: size, its shorter sides round;  kImage: `sprite`, a PNG under assets/resources
//   by name (no extension), stretched over size and tinted by color; flipX/flipY mirror it.

#include <string>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/core/vector2.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_registry.h"

namespace klonkaro {

enum class SpriteShape { kCircle = 0, kRing = 1, kRoundedBox = 2, kCapsule = 3, kImage = 4 };
KLONKARO_ENUM_NAMES(SpriteShape, kCircle, kRing, kRoundedBox, kCapsule, kImage)

class SpriteRenderer final : public Renderer {
 public:
  SpriteShape shape = SpriteShape::kCircle;
  std::string sprite;
  Color color = Color::white();
  Vector2 size{1, 1};
  float cornerRadius = 0.1f;
  float thickness = 0.1f;
  bool flipX = false;
  bool flipY = false;

  void Render(const DrawContext& context) override;
  void Reflect(Visitor& v) override;

 private:
  // The texture of `sprite` as last looked up, so a frame does not search by name.
  std::string resolvedSprite_;
  TextureId texture_ = kNoTexture;
  bool resolved_ = false;
};

}  // namespace klonkaro
