#include "platform/render/shape_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace klonkaro {

namespace {

Vector2 Down(Vector2 right) {
  return {-right.y, right.x};
}
Vector2 Normal(Vector2 dir) {
  return {-dir.y, dir.x};
}
// Widths from content may be anything; a bad one draws nothing visible rather than bad geometry.
float Width(const StripPoint& p) {
  return std::isfinite(p.width) ? std::max(p.width, 0.0f) : 0.0f;
}

// A closer turn than this (about 140 degrees) would throw a mitre far out; the join is clamped.
constexpr float kMinMitreCos = 0.35f;
constexpr float kMaxChordError = 0.25f;  // pixels

}  // namespace

void ShapePainter::Circle(int order, Vector2 centre, float radius, Rgba8 color) {
  if (!(radius > 0)) return;
  if (radius > ShapeAtlas::kDiscRadii.back()) return LargeCircle(order, centre, radius, color);
  const ShapeAtlas::Disc& disc = atlas_.DiscFor(radius);
  float e = disc.extent * radius / disc.radius;
  list_.AddRect(order, atlas_.texture(), {centre.x - e, centre.y - e, 2 * e, 2 * e}, disc.uv, color);
}

int ShapePainter::CircleSegments(float radius) {
  // Enough segments that no chord strays more than a quarter pixel from the circle.
  float halfAngle = std::acos(std::clamp(1 - kMaxChordError / radius, -1.0f, 1.0f));
  return halfAngle > 0 ? std::clamp(static_cast<int>(std::ceil(mathf::kPi / halfAngle)), 12, 512) : 12;
}

void ShapePainter::LargeCircle(int order, Vector2 centre, float radius, Rgba8 color) {
  // A fan with a one-pixel fading rim: a magnified disc would blur the edge.
  const int segments = CircleSegments(radius);
  const float step = 2 * mathf::kPi / segments, cs = std::cos(step), sn = std::sin(step);
  const Vector2 solid = atlas_.FadeUv(1), clear = atlas_.FadeUv(0);
  DrawList::Run& run = list_.Begin(order, atlas_.texture());
  const uint32_t middle = run.AddVertex(centre, color, solid);
  const uint32_t first = run.vertexCount();
  Vector2 dir{1, 0};
  for (int i = 0; i < segments; ++i) {
    run.AddVertex(centre + dir * (radius - 0.5f), color, solid);
    run.AddVertex(centre + dir * (radius + 0.5f), color, clear);
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
  }
  auto inner = [&](int i) { return first + static_cast<uint32_t>((i % segments) * 2); };
  for (int i = 0; i < segments; ++i) run.AddTriangle(middle, inner(i), inner(i + 1));
  // Rim quad halves apart, as in StripIndices.
  for (int i = 0; i < segments; ++i) run.AddTriangle(inner(i), inner(i) + 1, inner(i + 1) + 1);
  for (int i = 0; i < segments; ++i) run.AddTriangle(inner(i), inner(i + 1) + 1, inner(i + 1));
}

void ShapePainter::RoundedBox(int order, Vector2 centre, Vector2 size, float cornerRadius, Rgba8 color,
                              Vector2 right) {
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  float shortest = std::min(hx, hy);
  if (!(shortest > 0)) return;
  float r = std::clamp(cornerRadius, std::min(1.0f, shortest), shortest);
  const ShapeAtlas::Disc& disc = atlas_.DiscFor(r);
  float e = disc.extent * r / disc.radius;
  const float xs[4] = {-hx + r - e, -hx + r, hx - r, hx - r + e};
  const float ys[4] = {-hy + r - e, -hy + r, hy - r, hy - r + e};
  // The middle slices stretch the disc's middle texel rather than a line of no width.
  const Vector2 c = disc.uv.center();
  const float du = disc.uv.width / (4 * disc.extent), dv = disc.uv.height / (4 * disc.extent);
  const float us[4] = {disc.uv.xMin(), c.x - du, c.x + du, disc.uv.xMax()};
  const float vs[4] = {disc.uv.yMin(), c.y - dv, c.y + dv, disc.uv.yMax()};
  Vector2 down = Down(right);
  DrawList::Run& run = list_.Begin(order, atlas_.texture());
  uint32_t first = run.vertexCount();
  DrawVertex* out = run.AddVertices(16);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) *out++ = {centre + right * xs[i] + down * ys[j], color, {us[i], vs[j]}};
  }
  // First halves, then second halves (see Polyline): copied as rectangles, the slices would
  // land on whole pixels and leave seams between them.
  for (int half = 0; half < 2; ++half) {
    for (uint32_t j = 0; j < 3; ++j) {
      for (uint32_t i = 0; i < 3; ++i) {
        uint32_t a = first + j * 4 + i;
        if (half == 0) {
          run.AddTriangle(a, a + 1, a + 5);
        } else {
          run.AddTriangle(a, a + 5, a + 4);
        }
      }
    }
  }
}

void ShapePainter::Capsule(int order, Vector2 centre, Vector2 size, Rgba8 color, Vector2 right) {
  RoundedBox(order, centre, size, std::min(std::fabs(size.x), std::fabs(size.y)) * 0.5f, color, right);
}

void ShapePainter::Ring(int order, Vector2 centre, float outerRadius, float thickness, Rgba8 color) {
  thickness = std::min(thickness, outerRadius);
  if (!(thickness > 0)) return;
  const int segments = CircleSegments(outerRadius);
  // The band's four circles as in Polyline, with the direction turned by a fixed rotation per
  // step rather than a sine and cosine each.
  const float mid = outerRadius - thickness * 0.5f;
  const float core = std::max(thickness * 0.5f - 0.5f, 0.0f), outer = std::max(thickness * 0.5f + 0.5f, 1.0f);
  const float radii[4] = {mid - outer, mid - core, mid + core, mid + outer};
  const Vector2 uvs[4] = {atlas_.FadeUv(0), atlas_.FadeUv(thickness), atlas_.FadeUv(thickness),
                          atlas_.FadeUv(0)};
  const float step = 2 * mathf::kPi / segments, cs = std::cos(step), sn = std::sin(step);
  DrawList::Run& run = list_.Begin(order, atlas_.texture());
  const uint32_t first = run.vertexCount();
  DrawVertex* out = run.AddVertices(static_cast<size_t>(segments) * 4);
  Vector2 dir{1, 0};
  for (int i = 0; i < segments; ++i) {
    for (int k = 0; k < 4; ++k) *out++ = {centre + dir * radii[k], color, uvs[k]};
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
  }
  StripIndices(run, first, static_cast<size_t>(segments), true);
}

void ShapePainter::Line(int order, Vector2 a, Vector2 b, float width, Rgba8 colorA, Rgba8 colorB) {
  const StripPoint points[2] = {{a, width, colorA}, {b, width, colorB}};
  Polyline(order, points, false);
}

void ShapePainter::Polyline(int order, std::span<const StripPoint> input, bool loop) {
  std::vector<StripPoint>& pts = strip_;
  pts.clear();
  for (const StripPoint& p : input) {
    if (pts.empty() || (p.position - pts.back().position).sqrMagnitude() > 1e-6f) pts.push_back(p);
  }
  if (loop && pts.size() > 1 && (pts.front().position - pts.back().position).sqrMagnitude() <= 1e-6f)
    pts.pop_back();
  if (pts.empty()) return;
  if (pts.size() == 1) {
    if (!loop) Circle(order, pts[0].position, pts[0].width * 0.5f, pts[0].color);
    return;
  }
  if (pts.size() < 3) loop = false;
  const size_t n = pts.size();

  DrawList::Run& run = list_.Begin(order, atlas_.texture());
  const uint32_t first = run.vertexCount();
  const Vector2 clear = atlas_.FadeUv(0);
  const size_t segments = loop ? n : n - 1;
  normals_.clear();
  for (size_t s = 0; s < segments; ++s)
    normals_.push_back(Normal((pts[(s + 1) % n].position - pts[s].position).normalized()));
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
    Vector2 p = pts[i].position;
    Vector2 nPrev = hasPrev ? normals_[(i + segments - 1) % segments] : Vector2();
    Vector2 nNext = hasNext ? normals_[i % segments] : Vector2();
    Vector2 m = hasPrev && hasNext ? (nPrev + nNext).normalized() : (hasPrev ? nPrev : nNext);
    float scale = 1;
    if (hasPrev && hasNext) {
      if (m == Vector2::zero()) m = nPrev;  // the line doubles back on itself
      scale = 1.0f / std::max(Vector2::Dot(m, nPrev), kMinMitreCos);
    }
    float w = Width(pts[i]);
    // Below a pixel the solid rows meet in the middle and sample the ramp at partial coverage.
    Vector2 solid = atlas_.FadeUv(w);
    float core = std::max(w * 0.5f - 0.5f, 0.0f) * scale;
    float outer = std::max(w * 0.5f + 0.5f, 1.0f) * scale;
    Rgba8 c = pts[i].color;
    DrawVertex* out = run.AddVertices(4);
    out[0] = {p - m * outer, c, clear};
    out[1] = {p - m * core, c, solid};
    out[2] = {p + m * core, c, solid};
    out[3] = {p + m * outer, c, clear};
  }
  StripIndices(run, first, n, loop);
  if (!loop) {
    // Caps reuse the run (Begin would return it anyway) after the strip's vertices are in.
    const StripPoint& s = pts.front();
    const StripPoint& e = pts.back();
    Cap(order, s.position, (s.position - pts[1].position).normalized(), Width(s), s.color);
    Cap(order, e.position, (e.position - pts[n - 2].position).normalized(), Width(e), e.color);
  }
}

void ShapePainter::StripIndices(DrawList::Run& run, uint32_t first, size_t points, bool loop) {
  const size_t segments = loop ? points : points - 1;
  uint32_t* out = run.AddIndices(segments * 18);
  for (size_t s = 0; s < segments; ++s) {
    uint32_t a = first + static_cast<uint32_t>(s * 4),
             b = first + static_cast<uint32_t>(((s + 1) % points) * 4);
    // The halves of each quad are not consecutive: SDL's software renderer draws consecutive
    // halves of an upright rectangle as one stretched copy, which cannot follow the fade across.
    for (uint32_t k = 0; k < 3; ++k, out += 3) out[0] = a + k, out[1] = b + k, out[2] = b + k + 1;
    for (uint32_t k = 0; k < 3; ++k, out += 3) out[0] = a + k, out[1] = b + k + 1, out[2] = a + k + 1;
  }
}

void ShapePainter::Cap(int order, Vector2 at, Vector2 outward, float width, Rgba8 color) {
  // A line thinner than a pixel ends in a pixel-wide cap faded by its width.
  if (width < 1) color.a = static_cast<uint8_t>(color.a * width + 0.5f);
  float h = std::max(width * 0.5f, 0.5f);
  const ShapeAtlas::Disc& disc = atlas_.DiscFor(h);
  float e = disc.extent * h / disc.radius;
  Vector2 side = Normal(outward);
  Vector2 c = disc.uv.center();
  float hu = disc.uv.width * 0.5f, hv = disc.uv.height * 0.5f;
  DrawList::Run& run = list_.Begin(order, atlas_.texture());
  uint32_t a = run.AddVertex(at - side * e, color, {c.x, c.y - hv});
  uint32_t b = run.AddVertex(at - side * e + outward * e, color, {c.x + hu, c.y - hv});
  uint32_t d = run.AddVertex(at + side * e + outward * e, color, {c.x + hu, c.y + hv});
  uint32_t f = run.AddVertex(at + side * e, color, {c.x, c.y + hv});
  run.AddQuad(a, b, d, f);
}

void ShapePainter::Image(int order, TextureId texture, Vector2 centre, Vector2 size, const Rect& uv,
                         Rgba8 color, Vector2 right) {
  Vector2 hx = right * (size.x * 0.5f), hy = Down(right) * (size.y * 0.5f);
  const DrawVertex corners[4] = {{centre - hx - hy, color, {uv.xMin(), uv.yMin()}},
                                 {centre + hx - hy, color, {uv.xMax(), uv.yMin()}},
                                 {centre + hx + hy, color, {uv.xMax(), uv.yMax()}},
                                 {centre - hx + hy, color, {uv.xMin(), uv.yMax()}}};
  list_.AddQuad(order, texture, corners);
}

}  // namespace klonkaro
