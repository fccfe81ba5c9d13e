#pragma once
// CPU-side images that drawing refers to by id. The registry never touches the GPU: a backend
// uploads a texture the first time a batch uses it and again whenever its version changes, so
// code that edits pixels (a glyph atlas growing, a generated shape sheet) only calls Edit().
// An edit that names the rectangle it changes lets a backend upload just that part: a new glyph
// costs its own texels rather than the whole page.

#include <array>
#include <cstdint>
#include <optional>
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

// Texels [x, x + width) × [y, y + height).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding both; an empty one adds nothing.
  static PixelRect Union(const PixelRect& a, const PixelRect& b);
  constexpr bool operator==(const PixelRect&) const = default;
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
  // Pixels to change in place (same size or resized); marks the whole texture for re-upload.
  // Null for unknown ids.
  Image* Edit(TextureId id);
  // Pixels to change within `changed` only, keeping the size; marks that part for re-upload.
  Image* Edit(TextureId id, const PixelRect& changed);
  // What a consumer that has the texture as of `version` must take again to be current: empty
  // when nothing changed, the rectangle holding every part edited since, or the whole image when
  // that is more than the recent edits recorded tell (a version from before them, or not this
  // texture's). Empty for unknown ids.
  PixelRect ChangedSince(TextureId id, uint64_t version) const;
  size_t size() const { return textures_.size(); }

  // Partial edits remembered per texture: a consumer that falls further behind takes it all.
  static constexpr int kEditHistory = 32;

 private:
  struct Change {
    uint64_t version = 0;
    PixelRect rect;
  };
  // The last edits of a texture, oldest first in the ring; a whole-image change restarts it.
  struct History {
    std::array<Change, kEditHistory> changes;
    int first = 0, count = 0;
  };
  static uint64_t NextVersion();
  // A new version of the texture, changed in `part` or (none) as a whole.
  void Record(TextureId id, std::optional<PixelRect> part);
  // The part of `r` inside the image.
  static PixelRect Clamp(const PixelRect& r, const Image& image);

  std::vector<Texture> textures_;   // textures_[id - 1]
  std::vector<History> histories_;  // as textures_
  std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace klonkaro
