#pragma once
// Anti-aliased flat shapes emitted into a DrawList, in pixels (y down). Everything except Image
// samples the ShapeAtlas, so shapes of one sorting order batch into one draw call.
//
// - Circle, RoundedBox and Capsule are textured quads: a disc, or a disc cut into nine slices
//   whose corners are its quarters and whose edges stretch its middle row and column. Circles
//   larger than the atlas's largest disc are fans with a fading rim instead.
// - Lines and rings are strips of four vertex rows (clear, solid, solid, clear) that sample the
//   atlas's fade ramp, so an edge fades over one pixel at any width. Open polylines end in
//   half-disc caps.
// - `right` orients a shape: its local x axis on screen, a unit vector; local y is `right`
//   turned a quarter clockwise on screen, so {1, 0} is upright.

#include <span>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/shape_atlas.h"

namespace klonkaro {

struct StripPoint {
  Vector2 position;
  float width = 1;  // pixels; below one pixel the line stays a pixel wide and fades instead
  Rgba8 color;
};

class ShapePainter {
 public:
  ShapePainter(DrawList& list, const ShapeAtlas& atlas) : list_(list), atlas_(atlas) {}

  void Circle(int order, Vector2 centre, float radius, Rgba8 color);
  // cornerRadius is clamped to half the shorter side (and to at least a pixel, for the soft edge).
  void RoundedBox(int order, Vector2 centre, Vector2 size, float cornerRadius, Rgba8 color,
                  Vector2 right = {1, 0});
  // A box whose shorter sides are half circles.
  void Capsule(int order, Vector2 centre, Vector2 size, Rgba8 color, Vector2 right = {1, 0});
  // outerRadius is the outside edge; the band runs `thickness` inward.
  void Ring(int order, Vector2 centre, float outerRadius, float thickness, Rgba8 color);
  void Line(int order, Vector2 a, Vector2 b, float width, Rgba8 colorA, Rgba8 colorB);
  // Points closer than a thousandth of a pixel to the previous one are skipped; a single point
  // of an open line draws a dot.
  void Polyline(int order, std::span<const StripPoint> points, bool loop);
  // A textured quad; a uv rectangle with negative width or height flips the image.
  void Image(int order, TextureId texture, Vector2 centre, Vector2 size, const Rect& uv, Rgba8 color,
             Vector2 right = {1, 0});

  DrawList& list() const { return list_; }
  const ShapeAtlas& atlas() const { return atlas_; }

 private:
  void Cap(int order, Vector2 at, Vector2 outward, float width, Rgba8 color);
  void LargeCircle(int order, Vector2 centre, float radius, Rgba8 color);
  static int CircleSegments(float radius);
  // Triangles of a strip of `points` rows of four vertices from `first`.
  static void StripIndices(DrawList::Run& run, uint32_t first, size_t points, bool loop);

  DrawList& list_;
  const ShapeAtlas& atlas_;
  // Reused between calls so a busy frame does not allocate.
  std::vector<StripPoint> strip_;
  std::vector<Vector2> normals_;
};

}  // namespace klonkaro
