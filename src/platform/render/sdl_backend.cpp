#include "platform/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/png_codec.h"

namespace klonkaro {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are passed to SDL as they are");
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex) &&
              offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// SDL's software rasteriser (SDL_triangle.c) snaps corners to half pixels and keeps a textured
// triangle's doubled area in those units times a corner's texel coordinate in a 32-bit integer:
// past that the product wraps and the triangle samples texels far from its own (a large box's
// middle went clear). Half the range leaves room for the snapping.
constexpr float kMaxAreaTimesTexel = 1u << 30;
// Its edge products are 32-bit too, and corners become integers: they stay this close to the origin.
constexpr float kMaxCoordinate = 8000;
// Triangles that reach further or are too large are first cut this far outside the target, where
// the seams of the cut cannot show.
constexpr float kGuardBand = 256;
// Each level cuts a triangle in three; shapes cut to the guard band of a 4K target need five.
constexpr int kMaxSplitDepth = 8;

}  // namespace

struct SdlBackend::SoftwareLimits {
  float texWidth = 0, texHeight = 0;  // none for an untextured batch, whose area is never multiplied
  float texels = 0;                   // the largest texel coordinate plus one
  Rect band;

  static bool Near(const DrawVertex& v) {
    // Also false for NaN and infinity, which the integer conversion cannot take either.
    return std::fabs(v.position.x) <= kMaxCoordinate && std::fabs(v.position.y) <= kMaxCoordinate &&
           std::isfinite(v.uv.x) && std::isfinite(v.uv.y);
  }
  static float Area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    Vector2 ab = b.position - a.position, ac = c.position - a.position;
    return 4 * std::fabs(ab.x * ac.y - ab.y * ac.x);  // half-pixel units, doubled
  }
  float Texel(const DrawVertex& v) const { return std::max(v.uv.x * texWidth, v.uv.y * texHeight); }

  bool Safe(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
    if (!Near(a) || !Near(b) || !Near(c)) return false;
    if (texels == 0) return true;
    float area = Area(a, b, c);
    if (area * texels <= kMaxAreaTimesTexel) return true;  // nearly every triangle
    float texel = std::max({Texel(a), Texel(b), Texel(c)}) + 1;
    return area * texel <= kMaxAreaTimesTexel;
  }
};

namespace {

bool Finite(const DrawVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
         std::isfinite(v.uv.y);
}

DrawVertex Lerp(const DrawVertex& p, const DrawVertex& q, float t) {
  auto mix = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
  };
  return {p.position + (q.position - p.position) * t,
          {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b),
           mix(p.color.a, q.color.a)},
          p.uv + (q.uv - p.uv) * t};
}

// The average of the corners: position, texture coordinates and colour, as SDL would interpolate.
DrawVertex Centroid(std::span<const DrawVertex> corners) {
  Vector2 position, uv;
  int r = 0, g = 0, b = 0, a = 0;
  for (const DrawVertex& v : corners) {
    position = position + v.position;
    uv = uv + v.uv;
    r += v.color.r, g += v.color.g, b += v.color.b, a += v.color.a;
  }
  const int n = static_cast<int>(corners.size());
  auto avg = [n](int sum) { return static_cast<uint8_t>((sum + n / 2) / n); };
  return {position * (1.0f / n), {avg(r), avg(g), avg(b), avg(a)}, uv * (1.0f / n)};
}

// The part of a triangle inside `band` (Sutherland-Hodgman): up to seven corners, in order.
int ClipToBand(const DrawVertex (&triangle)[3], const Rect& band, DrawVertex (&out)[8]) {
  DrawVertex buffer[8];
  DrawVertex* in = buffer;
  int n = 3;
  std::copy(std::begin(triangle), std::end(triangle), in);
  DrawVertex* result = out;
  for (int side = 0; side < 4 && n > 0; ++side) {
    auto inside = [&](const DrawVertex& v) {
      switch (side) {
        case 0:
          return v.position.x - band.xMin();
        case 1:
          return band.xMax() - v.position.x;
        case 2:
          return v.position.y - band.yMin();
        default:
          return band.yMax() - v.position.y;
      }
    };
    // Alternate buffers so that the last side writes into `out`.
    DrawVertex* next = side % 2 == 0 ? result : buffer;
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const DrawVertex& p = in[i];
      const DrawVertex& q = in[(i + 1) % n];
      float dp = inside(p), dq = inside(q);
      if (dp >= 0) next[m++] = p;
      if ((dp >= 0) != (dq >= 0)) next[m++] = Lerp(p, q, dp / (dp - dq));
    }
    in = next;
    n = m;
  }
  if (in != out) std::copy(in, in + n, out);
  return n;
}

SDL_Rect PixelClip(const Rect& r) {
  // A clip that is not a real rectangle shows nothing; a vast one is cut down before it
  // becomes integers.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
    return {0, 0, 0, 0};
  }
  auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  int x0 = pixel(std::floor(r.xMin())), y0 = pixel(std::floor(r.yMin()));
  int x1 = pixel(std::ceil(r.xMax())), y1 = pixel(std::ceil(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::ForWindow(SDL_Window* window, bool vsync) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->window_ = window;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r || !b->Init(r, 0, 0)) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  return b;
}

std::unique_ptr<SdlBackend> SdlBackend::Offscreen(int width, int height, bool gpu) {
  if (width <= 0 || height <= 0) {
    Log::Error("offscreen target needs a positive size");
    return nullptr;
  }
  if (gpu) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      b->videoInit_ = true;
      b->window_ = SDL_CreateWindow("klonkaro", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                    height, SDL_WINDOW_HIDDEN);
      b->ownsWindow_ = b->window_ != nullptr;
      SDL_Renderer* r = b->window_ ? SDL_CreateRenderer(b->window_, -1,
                                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                                   : nullptr;
      if (r && b->Init(r, width, height)) return b;
    }
    Log::Info(std::string("no offscreen GPU target (") + SDL_GetError() + "), drawing in software");
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = b->surface_ ? SDL_CreateSoftwareRenderer(b->surface_) : nullptr;
  if (!r || !b->Init(r, 0, 0)) {
    Log::Error(std::string("cannot create a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return b;
}

bool SdlBackend::Init(SDL_Renderer* renderer, int targetWidth, int targetHeight) {
  renderer_ = renderer;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (targetWidth > 0) {
    target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, targetWidth,
                                targetHeight);
    if (!target_ || SDL_SetRenderTarget(renderer, target_) != 0) return false;
  }
  return true;
}

SdlBackend::~SdlBackend() {
  for (auto& [id, u] : uploaded_) {
    if (u.texture) SDL_DestroyTexture(u.texture);
  }
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ownsWindow_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SDL_Texture* SdlBackend::Upload(TextureId id, const TextureRegistry& textures) {
  const Texture* t = textures.Get(id);
  if (!t || t->image.width <= 0 || t->image.height <= 0) return nullptr;
  Uploaded& u = uploaded_[id];
  if (u.texture && u.version == t->version) return u.texture;
  PixelRect changed{0, 0, t->image.width, t->image.height};
  if (!u.texture || u.width != t->image.width || u.height != t->image.height) {
    if (u.texture) SDL_DestroyTexture(u.texture);
    u = {};
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->image.width,
                                  t->image.height);
    if (!u.texture) {
      Log::Error("cannot create texture " + t->name + ": " + SDL_GetError());
      uploaded_.erase(id);
      return nullptr;
    }
    u.width = t->image.width;
    u.height = t->image.height;
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  } else {
    changed = textures.ChangedSince(id, u.version);
  }
  SDL_SetTextureScaleMode(u.texture,
                          t->filter == TextureFilter::kNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Only what changed since the last upload: a new glyph rather than its whole page.
  if (!changed.empty()) {
    SDL_Rect r{changed.x, changed.y, changed.width, changed.height};
    SDL_UpdateTexture(u.texture, &r, t->image.texel(changed.x, changed.y), t->image.width * 4);
  }
  u.version = t->version;
  return u.texture;
}

void SdlBackend::Render(DrawList& list, const TextureRegistry& textures, Color background) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Color::ToByte(background.r), Color::ToByte(background.g),
                         Color::ToByte(background.b), Color::ToByte(background.a));
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  drawCalls_ = 0;
  std::optional<Rect> clip;
  for (const DrawBatch& b : list.Batches()) {
    SDL_Texture* texture = nullptr;
    if (b.texture != kNoTexture && !(texture = Upload(b.texture, textures))) continue;
    if (b.clip != clip) {
      clip = b.clip;
      if (clip) {
        SDL_Rect r = PixelClip(*clip);
        SDL_RenderSetClipRect(renderer_, &r);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
    }
    std::span<const DrawVertex> vertices = b.vertices;
    std::span<const uint32_t> indices = b.indices;
    if (software_ && !FitForSoftware(texture, vertices, indices)) continue;
    const DrawVertex* v = vertices.data();
    const int stride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x, stride,
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          sizeof(uint32_t));
    ++drawCalls_;
  }
}

bool SdlBackend::FitForSoftware(SDL_Texture* texture, std::span<const DrawVertex>& vertices,
                                std::span<const uint32_t>& indices) {
  SoftwareLimits limits;
  if (texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    limits.texWidth = static_cast<float>(w);
    limits.texHeight = static_cast<float>(h);
    limits.texels = static_cast<float>(std::max(w, h) + 1);
  }
  const size_t n = indices.size() - indices.size() % 3;
  auto corner = [&](size_t i) -> const DrawVertex& { return vertices[indices[i]]; };
  size_t t = 0;
  while (t < n && limits.Safe(corner(t), corner(t + 1), corner(t + 2))) t += 3;
  if (t == n) return true;

  // Triangles before the first unsafe one go as they are; the rest are cut where needed, in
  // their order, with new corners after the batch's own.
  limits.band =
      Rect::Intersect(Rect(-kGuardBand, -kGuardBand, static_cast<float>(width()) + 2 * kGuardBand,
                           static_cast<float>(height()) + 2 * kGuardBand),
                      Rect(-kMaxCoordinate, -kMaxCoordinate, 2 * kMaxCoordinate, 2 * kMaxCoordinate));
  safeVertices_.assign(vertices.begin(), vertices.end());
  safeIndices_.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(t));
  for (; t < n; t += 3) AddSafeTriangle(indices[t], indices[t + 1], indices[t + 2], limits, 0);
  vertices = safeVertices_;
  indices = safeIndices_;
  return !indices.empty();
}

void SdlBackend::AddSafeTriangle(uint32_t a, uint32_t b, uint32_t c, const SoftwareLimits& limits,
                                 int depth) {
  const DrawVertex corners[3] = {safeVertices_[a], safeVertices_[b], safeVertices_[c]};
  if (limits.Safe(corners[0], corners[1], corners[2])) {
    safeIndices_.insert(safeIndices_.end(), {a, b, c});
    return;
  }
  // A corner at NaN or infinity has no place to cut at (a GPU discards such a triangle too).
  if (depth == kMaxSplitDepth || !std::all_of(std::begin(corners), std::end(corners), Finite)) return;
  const Rect& band = limits.band;
  auto inBand = [&band](const DrawVertex& v) {
    return v.position.x >= band.xMin() && v.position.x <= band.xMax() && v.position.y >= band.yMin() &&
           v.position.y <= band.yMax();
  };
  DrawVertex clipped[8];
  std::span<const DrawVertex> polygon = corners;
  uint32_t ring[8] = {a, b, c};
  if (!std::all_of(std::begin(corners), std::end(corners), inBand)) {
    polygon = std::span<const DrawVertex>(clipped, static_cast<size_t>(ClipToBand(corners, band, clipped)));
    if (polygon.size() < 3) return;
    for (size_t i = 0; i < polygon.size(); ++i) ring[i] = static_cast<uint32_t>(safeVertices_.size() + i);
    safeVertices_.insert(safeVertices_.end(), polygon.begin(), polygon.end());
  }
  // A fan around an inner point adds no corner on the triangle's edges, which neighbours share,
  // so the pieces meet them without seams. Each piece of a triangle is a third of it.
  const uint32_t centre = static_cast<uint32_t>(safeVertices_.size());
  safeVertices_.push_back(Centroid(polygon));
  for (size_t i = 0; i < polygon.size(); ++i)
    AddSafeTriangle(ring[i], ring[(i + 1) % polygon.size()], centre, limits, depth + 1);
}

void SdlBackend::Present() {
  if (window_ && !target_) SDL_RenderPresent(renderer_);
}

Image SdlBackend::ReadPixels() const {
  Image image(width(), height());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * 4) != 0) {
    Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    return {};
  }
  return image;
}

bool SdlBackend::Screenshot(const std::string& path) const {
  Image image = ReadPixels();
  return image.width > 0 && PngCodec::Save(path, image);
}

}  // namespace klonkaro
