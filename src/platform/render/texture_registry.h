#pragma once
// CPU-side images that drawing refers to by id. The registry never touches the GPU: a backend
// uploads a texture the first time a batch uses it and again whenever its version changes, so
// code that edits pixels (a glyph atlas growing, a generated shape sheet) only calls Edit().

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace klonkaro {

// 0 means "no texture": geometry drawn with vertex colours only.
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Sampling when a texel covers more or less than a pixel. Coordinates always clamp to the edge:
// SDL_Renderer offers no repeat, so tiling is done by emitting more quads.
enum class TextureFilter { kLinear, kNearest };

// RGBA8, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* texel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* texel(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct Texture {
  TextureId id = kNoTexture;
  std::string name;
  Image image;
  TextureFilter filter = TextureFilter::kLinear;
  // New on every change of the pixels, unique across registries (a backend outlives worlds, and
  // with them registries that reuse ids); backends compare it with what they uploaded.
  uint64_t version = 0;
};

class TextureRegistry {
 public:
  // Registers an image under a unique name; adding a name again replaces that texture's image
  // and keeps its id.
  TextureId Add(std::string name, Image image, TextureFilter filter = TextureFilter::kLinear);
  // kNoTexture when no texture has that name.
  TextureId Find(std::string_view name) const;
  // Null for kNoTexture and unknown ids.
  const Texture* Get(TextureId id) const;
  // Pixels to change in place (same size or resized); marks the texture for re-upload.
  // Null for unknown ids.
  Image* Edit(TextureId id);
  size_t size() const { return textures_.size(); }

 private:
  static uint64_t NextVersion();

  std::vector<Texture> textures_;  // textures_[id - 1]
  std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace klonkaro
