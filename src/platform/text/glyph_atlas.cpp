/*
 * Packs rectangles into pages in rows and copies glyph coverage into their alpha channel. Allocate
 * tries the pages in order through Place and adds one when none has room; Write then fills the
 * rectangle it returned. Clear empties the pages for reuse, after which earlier rectangles may
 * overlap new ones.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>

namespace klonkaro {

namespace {
// Empty texels between neighbours, so linear filtering at a glyph's edge never reads another glyph.
constexpr int kGap = 1;

Image BlankPage(int side) {
  Image image(side, side);
  // RGB is white in every texel, so filtering across a glyph's edge fades its alpha without
  // darkening its colour.
  for (size_t i = 0; i < image.pixels.size(); i += 4)
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  return image;
}
}  // namespace

GlyphAtlas::GlyphAtlas(TextureRegistry& textures, std::string textureName, int pageSide, int maxPages)
    : textures_(textures),
      name_(std::move(textureName)),
      side_(std::max(1, pageSide)),
      maxPages_(std::max(1, maxPages)) {
  AddPage();
}

void GlyphAtlas::AddPage() {
  std::string name = pages_.empty() ? name_ : name_ + "#" + std::to_string(pages_.size());
  pages_.push_back({textures_.Add(std::move(name), BlankPage(side_), TextureFilter::kLinear), {}, 0});
}

std::optional<AtlasRect> GlyphAtlas::Allocate(int width, int height) {
  // The gap counts towards the size, so a 1024 page takes bitmaps up to 1023 on a side.
  if (width <= 0 || height <= 0 || width + kGap > side_ || height + kGap > side_) return std::nullopt;
  for (int p = 0; p < pageCount(); ++p) {
    if (auto rect = Place(p, width, height)) return rect;
  }
  if (pageCount() == maxPages_) return std::nullopt;
  AddPage();
  // A new page has no shelves, so the size check above ensures that this fits.
  return Place(pageCount() - 1, width, height);
}

std::optional<AtlasRect> GlyphAtlas::Place(int page, int width, int height) {
  Page& p = pages_[static_cast<size_t>(page)];
  int w = width + kGap, h = height + kGap;
  // The lowest shelf that is tall enough without wasting more than a third of its height.
  Shelf* best = nullptr;
  for (Shelf& s : p.shelves) {
    // For h = 20, shelves 20 to 30 high qualify: 20 * 3 >= 30 * 2 holds, while 31 fails.
    if (s.height >= h && h * 3 >= s.height * 2 && s.x + w <= side_ && (!best || s.height < best->height))
      best = &s;
  }
  if (!best) {
    if (p.nextShelfY + h > side_) return std::nullopt;
    p.shelves.push_back({p.nextShelfY, h, 0});
    p.nextShelfY += h;
    // Taken after push_back, which may move the shelves in memory.
    best = &p.shelves.back();
  }
  AtlasRect rect{page, best->x, best->y, width, height};
  best->x += w;
  return rect;
}

void GlyphAtlas::Write(const AtlasRect& rect, const uint8_t* coverage, int stride) {
  if (rect.page < 0 || rect.page >= pageCount() || rect.x < 0 || rect.y < 0 || rect.x + rect.width > side_ ||
      rect.y + rect.height > side_) {
    return;
  }
  Image& image = *textures_.Edit(texture(rect.page), {rect.x, rect.y, rect.width, rect.height});
  for (int y = 0; y < rect.height; ++y) {
    const uint8_t* src = coverage + static_cast<size_t>(y) * stride;
    uint8_t* dst = image.texel(rect.x, rect.y + y);
    // Only alpha is written; the white from BlankPage stays.
    for (int x = 0; x < rect.width; ++x) dst[x * 4 + 3] = src[x];
  }
}

void GlyphAtlas::Clear() {
  for (Page& p : pages_) {
    Image& image = *textures_.Edit(p.texture);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    p.shelves.clear();
    p.nextShelfY = 0;
  }
  ++generation_;
}

}  // namespace klonkaro
