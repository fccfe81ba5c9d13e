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

bool Finite(const DrawVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
         std::isfinite(v.uv.y);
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
  }
  SDL_SetTextureScaleMode(u.texture,
                          t->filter == TextureFilter::kNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_UpdateTexture(u.texture, nullptr, t->image.pixels.data(), t->image.width * 4);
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
    std::span<const uint32_t> indices = b.indices;
    // SDL's software renderer turns coordinates into integers, undefined for NaN or infinity:
    // triangles with such a corner are dropped there (a GPU simply discards them).
    if (software_ && !std::all_of(b.vertices.begin(), b.vertices.end(), Finite)) {
      finite_.clear();
      for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (Finite(b.vertices[indices[t]]) && Finite(b.vertices[indices[t + 1]]) &&
            Finite(b.vertices[indices[t + 2]])) {
          finite_.insert(finite_.end(), indices.begin() + t, indices.begin() + t + 3);
        }
      }
      indices = finite_;
      if (indices.empty()) continue;
    }
    const DrawVertex* v = b.vertices.data();
    const int stride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x, stride,
                          static_cast<int>(b.vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(uint32_t));
    ++drawCalls_;
  }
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
