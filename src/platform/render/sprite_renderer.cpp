/*
 * Draws one flat shape or image per component. Render turns the transform and size into pixels
 * through the frame's camera view, then passes them to the ShapePainter, which appends to its
 * DrawList. Reflect hands the visitor the base renderer's fields first, then those that choose and
 * style the shape.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/render/render_service.h"
#include "platform/render/shape_painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v.Field("shape", shape);
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("size", size);
  v.Field("cornerRadius", cornerRadius);
  v.Field("thickness", thickness);
  v.Field("flipX", flipX);
  v.Field("flipY", flipY);
}

void SpriteRenderer::Render(const DrawContext& context) {
  const CameraView& cam = context.view;
  ShapePainter& painter = context.painter;
  const Transform& t = transform();
  const float ppu = cam.pixelsPerUnit;
  const Vector3 scale = t.lossyScale();
  // Height follows scale.z, not scale.y. Absolute values keep mirrored objects drawable: size.x 2,
  // scale.x -1.5 and 100 pixels per unit give 300.
  const Vector2 pixels{size.x * std::fabs(scale.x) * ppu, size.y * std::fabs(scale.z) * ppu};
  const Vector2 centre = cam.WorldToPixel(context.service.DrawPosition(t));
  // Only shapes that are not round turn with the object.
  auto right = [&] { return cam.PixelDirection(context.service.DrawDirection(t, t.right())); };
  const Rgba8 rgba = Rgba8::From(color);
  switch (shape) {
    // Round shapes take their diameter from x alone; size.y and scale.z have no effect.
    case SpriteShape::kCircle:
      painter.Circle(sortingOrder, centre, pixels.x * 0.5f, rgba);
      break;
    case SpriteShape::kRing:
      painter.Ring(sortingOrder, centre, pixels.x * 0.5f, thickness * std::fabs(scale.x) * ppu, rgba);
      break;
    case SpriteShape::kRoundedBox:
      painter.RoundedBox(sortingOrder, centre, pixels, cornerRadius * std::fabs(scale.x) * ppu, rgba,
                         right());
      break;
    case SpriteShape::kCapsule:
      painter.Capsule(sortingOrder, centre, pixels, rgba, right());
      break;
    case SpriteShape::kImage: {
      // A kNoTexture result is cached too, so the lookup is not repeated until sprite changes.
      if (!resolved_ || resolvedSprite_ != sprite) {
        texture_ = context.service.SpriteTexture(sprite);
        resolvedSprite_ = sprite;
        resolved_ = true;
      }
      if (texture_ == kNoTexture) break;
      // With flipX, u runs from 1 at the left edge to 0 at the right.
      Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
      painter.Image(sortingOrder, texture_, centre, pixels, uv, rgba, right());
      break;
    }
  }
}

}  // namespace klonkaro
