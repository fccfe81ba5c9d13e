/*
 * Turns a rectangle into triangles in screen pixels and trims them when only a fraction is to
 * show. Emit leaves early when there is nothing to draw, then paints fill and outline through one
 * painter: the context's own for a whole shape, a scratch one for a partial shape. For a partial
 * shape FillRegion describes the visible part as convex pieces in local space, and EmitCut clips
 * the scratch triangles against them and copies what is left into the context's list. Cutting
 * after painting lets sprites, plain boxes, rounded boxes and outlines share one clipping path.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(Image);

namespace {

// A vertex of a polygon being cut, with its position in the rectangle's local space.
struct CutVertex {
  Vector2 local;
  // Its position stays in screen pixels; only `local` is tested against the planes, and both are
  // interpolated together.
  DrawVertex vertex;
};

// Keeps the part of a convex polygon where dot(normal, local) <= limit.
struct HalfPlane {
  Vector2 normal;
  float limit;
};

// Rounds to the nearest value instead of truncating: from 200 to 100 at t = 0.25 gives 175. t must
// lie in 0..1 for the result to fit a byte.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

CutVertex Between(const CutVertex& a, const CutVertex& b, float t) {
  auto lerp = [t](Vector2 x, Vector2 y) { return x + (y - x) * t; };
  const Rgba8 &ca = a.vertex.color, &cb = b.vertex.color;
  return {
      lerp(a.local, b.local),
      {lerp(a.vertex.position, b.vertex.position),
       {LerpByte(ca.r, cb.r, t), LerpByte(ca.g, cb.g, t), LerpByte(ca.b, cb.b, t), LerpByte(ca.a, cb.a, t)},
       lerp(a.vertex.uv, b.vertex.uv)}};
}

// Walks the edges a-b of the closed polygon, keeping inside corners and adding a point where an
// edge crosses the plane. A corner exactly on the plane is kept by the first test and excluded
// from the second, so it is not added twice. `out` is working storage: the swap leaves the result
// in `poly`.
void Cut(std::vector<CutVertex>& poly, const HalfPlane& plane, std::vector<CutVertex>& out) {
  out.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const CutVertex& a = poly[i];
    const CutVertex& b = poly[(i + 1) % poly.size()];
    float da = Vector2::Dot(plane.normal, a.local) - plane.limit;
    float db = Vector2::Dot(plane.normal, b.local) - plane.limit;
    if (da <= 0) out.push_back(a);
    // With da = -1 and db = 3 the crossing is at t = -1 / -4 = 0.25 of the way from a to b. The
    // signs differ strictly, so the divisor is never zero.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Between(a, b, da / (da - db)));
  }
  poly.swap(out);
}

// The visible region as convex pieces, each an intersection of half-planes in local space.
std::vector<std::vector<HalfPlane>> FillRegion(const Image& image, const Rect& r, float amount) {
  std::vector<std::vector<HalfPlane>> pieces;
  switch (image.fillMethod) {
    case Image::FillMethod::kHorizontal:
      if (image.fillOrigin == 1) {
        // Both sides are negated because a half-plane can only say "at most": for x from 0 to 200
        // and amount 0.25 this is -x <= -150, which keeps x >= 150.
        pieces.push_back({{{-1, 0}, -(r.xMax() - r.width * amount)}});
      } else {
        pieces.push_back({{{1, 0}, r.x + r.width * amount}});
      }
      break;
    case Image::FillMethod::kVertical:
      if (image.fillOrigin == 1) {
        pieces.push_back({{{0, -1}, -(r.yMax() - r.height * amount)}});
      } else {
        pieces.push_back({{{0, 1}, r.y + r.height * amount}});
      }
      break;
    case Image::FillMethod::kRadial360: {
      // Local space is y up, so angles turn counter-clockwise; sectors of at most 90 degrees
      // keep every piece convex.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      float start = kStart[mathf::Clamp(image.fillOrigin, 0, 3)];
      float sweep = 360.0f * amount;
      Vector2 c = r.center();
      // With amount 0.4 the sweep is 144 degrees, split into steps of 90 and 54. Starting at the
      // top (90) and going clockwise, they cover 0..90 and then -54..0; lo is the smaller angle in
      // either direction.
      for (float done = 0; done < sweep; done += 90) {
        float step = std::min(90.0f, sweep - done);
        float lo = image.fillClockwise ? start - done - step : start + done;
        float hi = lo + step;
        Vector2 d0{std::cos(lo * mathf::kDeg2Rad), std::sin(lo * mathf::kDeg2Rad)};
        Vector2 d1{std::cos(hi * mathf::kDeg2Rad), std::sin(hi * mathf::kDeg2Rad)};
        // n0 points clockwise away from the lo edge and n1 counter-clockwise away from the hi
        // edge, so the two limits together keep the wedge between them. Both edges pass through
        // the centre, hence the limits taken from c.
        Vector2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
        pieces.push_back({{n0, Vector2::Dot(n0, c)}, {n1, Vector2::Dot(n1, c)}});
      }
      break;
    }
  }
  return pieces;
}

// Copies the scratch geometry into the context's list at `order`, keeping only the fill region.
void EmitCut(UiDrawContext& ctx, DrawList& scratch, int order, const Affine2& localFromScreen,
             const std::vector<std::vector<HalfPlane>>& pieces) {
  std::vector<CutVertex> poly, tmp;
  for (const DrawBatch& batch : scratch.Batches()) {
    DrawList::Run& run = ctx.list().Begin(order, batch.texture);
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      // A triangle may reach into several pieces, so it is clipped afresh from its original
      // corners for each one.
      for (const auto& piece : pieces) {
        poly.clear();
        for (size_t k = 0; k < 3; ++k) {
          const DrawVertex& v = batch.vertices[batch.indices[i + k]];
          poly.push_back({localFromScreen.Apply(v.position), v});
        }
        for (const HalfPlane& plane : piece) {
          Cut(poly, plane, tmp);
          // Fewer than three corners means nothing is left inside this piece, so the remaining
          // planes are skipped.
          if (poly.size() < 3) break;
        }
        if (poly.size() < 3) continue;
        uint32_t first = run.AddVertex(poly[0].vertex.position, poly[0].vertex.color, poly[0].vertex.uv);
        for (size_t k = 1; k < poly.size(); ++k)
          run.AddVertex(poly[k].vertex.position, poly[k].vertex.color, poly[k].vertex.uv);
        // The clipped polygon is convex, so a fan from its first corner fills it: five corners
        // give 0-1-2, 0-2-3 and 0-3-4. The index arithmetic needs AddVertex to hand out
        // consecutive indices.
        for (uint32_t k = 1; k + 1 < poly.size(); ++k) run.AddTriangle(first, first + k, first + k + 1);
      }
    }
  }
}

// The outline's centre line: the rectangle inset by half the width, corners rounded.
void OutlinePath(const Rect& r, float radius, float width, const Affine2& m, Rgba8 color, float pixelWidth,
                 std::vector<StripPoint>& out) {
  static constexpr int kCornerSteps = 6;
  // The stroke extends half its width to either side of the path, so this inset puts its outer
  // edge on the rectangle. A radius of 10 with width 4 gives a centre line of radius 8.
  float inset = width * 0.5f;
  Rect in{r.x + inset, r.y + inset, r.width - width, r.height - width};
  float rr = std::max(0.0f, std::min({radius - inset, in.width * 0.5f, in.height * 0.5f}));
  // Counter-clockwise from the top right, matching the angles below, where corner 0 covers 0..90
  // degrees. The straight sides come from joining one corner's last point to the next corner's
  // first.
  const Vector2 centres[4] = {{in.xMax() - rr, in.yMax() - rr},
                              {in.x + rr, in.yMax() - rr},
                              {in.x + rr, in.y + rr},
                              {in.xMax() - rr, in.y + rr}};
  out.clear();
  for (int corner = 0; corner < 4; ++corner) {
    // A sharp corner needs a single point; the angle is then irrelevant, being multiplied by a
    // zero radius. A rounded one gets seven points.
    int steps = rr > 0 ? kCornerSteps : 0;
    for (int s = 0; s <= steps; ++s) {
      float angle = (corner * 90.0f + (steps ? 90.0f * s / steps : 45.0f)) * mathf::kDeg2Rad;
      Vector2 p = centres[corner] + Vector2{std::cos(angle), std::sin(angle)} * rr;
      out.push_back({m.Apply(p), pixelWidth, color});
    }
  }
}

}  // namespace

void Image::Emit(UiDrawContext& ctx, const RectTransform& rect, float alpha) {
  const Rect r = rect.rect();
  if (r.empty()) return;
  // fillAmount counts only for kFilled; a simple image is always whole.
  const float amount = type == Type::kFilled ? mathf::Clamp01(fillAmount) : 1.0f;
  if (amount <= 0) return;
  const Rect bounds = rect.screenRect();
  if (!ctx.Visible(bounds)) return;
  const Affine2& m = rect.screenMatrix();
  // The transformed edges carry rotation and scale: their lengths are the drawn size in pixels and
  // the first one's direction orients the shape.
  const Vector2 axisX = m.ApplyVector({r.width, 0}), axisY = m.ApplyVector({0, r.height});
  const Vector2 size{axisX.magnitude(), axisY.magnitude()};
  const Vector2 right = axisX.normalized();
  if (size.x <= 0 || size.y <= 0 || right == Vector2::zero()) return;
  // A matrix that cannot be inverted has no way back to local space, where the cut is made.
  const auto localFromScreen = m.Inverse();
  if (!localFromScreen) return;

  const ShapeAtlas& shapes = ctx.shapes();
  const TextureId spriteTexture =
      sprite.empty() ? kNoTexture : world().Service<RenderService>().SpriteTexture(sprite);
  const TextureId texture = spriteTexture != kNoTexture ? spriteTexture : shapes.texture();
  const int order = ctx.OrderFor(texture, bounds);
  const bool cut = amount < 1;
  ShapePainter& painter = cut ? ctx.ScratchPainter() : ctx.painter();

  const Vector2 centre = m.Apply(r.center());
  const Rgba8 fill = Rgba8::From(DrawColor(alpha));
  // Corner radius and outline width are converted by the scale of the local x axis: at two pixels
  // per unit, a radius of 10 becomes 20.
  const float pixelsPerUnit = m.ApplyVector({1, 0}).magnitude();
  if (spriteTexture != kNoTexture) {
    painter.Image(order, spriteTexture, centre, size, {0, 0, 1, 1}, fill, right);
  } else if (cornerRadius <= 0) {
    Vector2 white = shapes.FadeUv(1);
    // The zero-size texture rectangle makes all corners sample the same spot, so the box gets one
    // even colour.
    painter.Image(order, shapes.texture(), centre, size, {white.x, white.y, 0, 0}, fill, right);
  } else {
    painter.RoundedBox(order, centre, size, cornerRadius * pixelsPerUnit, fill, right);
  }
  if (outlineWidth > 0 && spriteTexture == kNoTexture) {
    Color oc = outlineColor * tint();
    oc.a *= alpha;
    std::vector<StripPoint> path;
    // Limited to half of each side so that the inset rectangle in OutlinePath cannot get a
    // negative size.
    float width = std::min({outlineWidth, r.width * 0.5f, r.height * 0.5f});
    OutlinePath(r, cornerRadius, width, m, Rgba8::From(oc), width * pixelsPerUnit, path);
    painter.Polyline(order, path, true);
  }
  // The scratch list holds the outline as well as the fill, so both are cut by the same region.
  if (cut) EmitCut(ctx, painter.list(), order, *localFromScreen, FillRegion(*this, r, amount));
}

void Image::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("cornerRadius", cornerRadius);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("imageType", type);  // "type" names the component in content
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
}

}  // namespace klonkaro::ui
