#pragma once
// Packs glyph bitmaps into textures of the TextureRegistry (white RGB, coverage in alpha).
//
// The atlas is a set of pages of one size, filled in shelves. When no page has room a new page
// is added, never resized: quads already emitted this frame keep valid texture coordinates
// however many glyphs appear later in the frame. When the last page allowed is full, Clear()
// starts over (generation() changes so layouts know their texels are stale).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/texture_registry.h"

namespace klonkaro {

struct AtlasRect {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const AtlasRect&) const = default;
};

class GlyphAtlas {
 public:
  GlyphAtlas(TextureRegistry& textures, std::string textureName, int pageSide = 1024, int maxPages = 4);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Space for a width × height bitmap; none when every page allowed is full or it is larger
  // than a page.
  std::optional<AtlasRect> Allocate(int width, int height);
  // Writes coverage (one byte per texel, `stride` bytes per row) into an allocated rectangle.
  void Write(const AtlasRect& rect, const uint8_t* coverage, int stride);
  // Forgets every allocation and blanks the pages (they stay registered).
  void Clear();

  TextureId texture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSide() const { return side_; }
  uint64_t generation() const { return generation_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    TextureId texture;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
  };
  std::optional<AtlasRect> Place(int page, int width, int height);
  void AddPage();

  TextureRegistry& textures_;
  std::string name_;
  int side_, maxPages_;
  std::vector<Page> pages_;
  uint64_t generation_ = 0;
};

}  // namespace klonkaro
