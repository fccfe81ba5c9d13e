/*
 * Turns a TrueType font into spacing data in font units and glyph bitmaps packed in a texture
 * atlas. Both factories construct a Font and then run Init, which sets the scale and sizes the
 * per-glyph tables that the other methods index. A caller maps a character to a glyph, multiplies
 * Advance and Kerning by Scale, picks a bitmap size with RasterSize and passes it to Glyph.
 * Lookups fill caches on first use, so even those that look like queries change the object.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"

// Static, so another module's copy of stb_truetype can never clash with this one.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace klonkaro {

namespace {
// An advance comes from a 16-bit field in the font, so INT_MIN can never be a real one.
constexpr int kUnknown = INT_MIN;
constexpr uint8_t kNoSlot = 255;
constexpr int16_t kUnknownKerning = INT16_MIN;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// stb_truetype trusts the table directory: check that every table lies inside the data.
bool TablesInside(const std::vector<uint8_t>& data) {
  // The header is 12 bytes with the table count at byte 4; each directory entry after it is 16
  // bytes, with the table's offset at 8 and its length at 12.
  if (data.size() < 12) return false;
  size_t tables = size_t{data[4]} << 8 | data[5];
  if (12 + tables * 16 > data.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    const uint8_t* entry = data.data() + 12 + i * 16;
    // Summed in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and pass
    // the check.
    uint64_t end = uint64_t{ReadU32(entry + 8)} + ReadU32(entry + 12);
    if (end > data.size()) return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string name, TextureRegistry& textures) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    Log::Error("Font: cannot read " + path);
    return nullptr;
  }
  return FromMemory(std::vector<uint8_t>(bytes->begin(), bytes->end()), std::move(name), textures);
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string name,
                                       TextureRegistry& textures) {
  std::unique_ptr<Font> font(new Font(std::move(data), std::move(name), textures));
  if (!font->Init()) {
    Log::Error("Font: " + font->name_ + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

// atlas_ is built from name_, which works because members are initialised in the header's
// declaration order, name_ before atlas_.
Font::Font(std::vector<uint8_t> data, std::string name, TextureRegistry& textures)
    : data_(std::move(data)),
      name_(std::move(name)),
      info_(std::make_unique<stbtt_fontinfo>()),
      atlas_(textures, "font/" + name_) {}

// Defined here, where stbtt_fontinfo is a complete type, as unique_ptr needs that to delete it.
Font::~Font() = default;

bool Font::Init() {
  // The table check runs first because stb_truetype reads the bytes without knowing their length.
  // A non-zero offset means a font collection or no font at all; both are refused.
  if (!TablesInside(data_) || stbtt_GetFontOffsetForIndex(data_.data(), 0) != 0) return false;
  // info_ keeps a pointer into data_, so data_ must not change or move its buffer while the font
  // lives.
  if (!stbtt_InitFont(info_.get(), data_.data(), 0)) return false;
  int x0, y0, x1, y1;
  stbtt_GetFontBoundingBox(info_.get(), &x0, &y0, &x1, &y1);
  float oneEm = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
  if (!(oneEm > 0)) return false;
  // Turns the scale back into units: 1/2048 gives 2048, with rounding to absorb float error.
  unitsPerEm_ = static_cast<int>(std::lround(1.0f / oneEm));
  stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
  // stb_truetype gives the descent as a negative number below the baseline; here it is kept
  // positive.
  descent_ = -descent_;
  if (ascent_ + descent_ <= 0) return false;
  boxAdvance_ = unitsPerEm_ * 6 / 10;
  advances_.assign(static_cast<size_t>(std::max(info_->numGlyphs, 1)), kUnknown);
  latinSlot_.assign(advances_.size(), kNoSlot);
  for (int c = 0; c < 256; ++c) {
    int g = latin1_[c] = stbtt_FindGlyphIndex(info_.get(), c);
    // Slots belong to glyphs, not characters, so characters sharing a glyph share a slot. They
    // stop at 254 to keep kNoSlot free; a glyph left without one has its kerning cached in the map
    // instead.
    if (g > 0 && g < static_cast<int>(latinSlot_.size()) && latinSlot_[g] == kNoSlot &&
        latinSlots_ < kNoSlot) {
      latinSlot_[g] = static_cast<uint8_t>(latinSlots_++);
    }
  }
  latinKerning_.assign(static_cast<size_t>(latinSlots_) * latinSlots_, kUnknownKerning);
  return true;
}

FontMetrics Font::Metrics(float pixelSize) const {
  float s = Scale(pixelSize);
  return {ascent_ * s, descent_ * s, (ascent_ + descent_ + lineGap_) * s};
}

float Font::Scale(float pixelSize) const {
  return pixelSize > 0 ? pixelSize / unitsPerEm_ : 0.0f;
}

int Font::GlyphIndex(char32_t codepoint) {
  if (codepoint < 256) return latin1_[codepoint];
  auto it = glyphIndex_.find(codepoint);
  if (it == glyphIndex_.end()) {
    // Misses are cached as 0 too, so a character the font lacks is searched for once.
    int g = codepoint <= 0x10FFFF ? stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) : 0;
    it = glyphIndex_.emplace(codepoint, g).first;
  }
  return it->second;
}

int Font::Advance(int glyph) {
  // Glyph 0 takes the width of the box that Rasterize draws, not the font's own advance for it.
  if (glyph <= 0 || static_cast<size_t>(glyph) >= advances_.size()) return boxAdvance_;
  int& a = advances_[glyph];
  if (a == kUnknown) {
    int bearing;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &a, &bearing);
  }
  return a;
}

int Font::Kerning(int left, int right) {
  if (left <= 0 || right <= 0 || left >= info_->numGlyphs || right >= info_->numGlyphs) return 0;
  uint8_t a = latinSlot_[left], b = latinSlot_[right];
  if (a != kNoSlot && b != kNoSlot) {
    // Rows are left glyphs and columns right ones: with 190 slots, left 2 and right 5 land at 2 *
    // 190 + 5 = 385.
    int16_t& k = latinKerning_[static_cast<size_t>(a) * latinSlots_ + b];
    if (k == kUnknownKerning) k = static_cast<int16_t>(stbtt_GetGlyphKernAdvance(info_.get(), left, right));
    return k;
  }
  // Glyph numbers fit in 16 bits, so each pair has its own key.
  uint32_t key = static_cast<uint32_t>(left) << 16 | static_cast<uint32_t>(right);
  auto it = kerning_.find(key);
  if (it == kerning_.end())
    it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(info_.get(), left, right)).first;
  return it->second;
}

int Font::RasterSize(float pixelSize) {
  // The negated comparison also catches NaN, and exactly 0.5 gives 0. Infinity has to be refused
  // before the cap below, which would turn it into the largest size.
  if (!(pixelSize > 0.5f) || !std::isfinite(pixelSize)) return 0;
  if (pixelSize >= kMaxRasterSize) return kMaxRasterSize;
  // Up to here rounding gives at most 64. Above, 67 becomes 16.75 steps, rounds to 17 and gives
  // 68.
  if (pixelSize < 64.5f) return static_cast<int>(std::lround(pixelSize));
  return std::min(kMaxRasterSize, static_cast<int>(std::lround(pixelSize / 4.0f)) * 4);
}

GlyphImage Font::Glyph(int glyph, int rasterSize) {
  rasterSize = std::clamp(rasterSize, 1, kMaxRasterSize);
  if (glyph < 0 || glyph >= info_->numGlyphs) glyph = 0;
  uint64_t key = static_cast<uint64_t>(rasterSize) << 32 | static_cast<uint32_t>(glyph);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // Read before rasterising, since Store may clear the atlas on the way.
  uint64_t generation = atlas_.generation();
  GlyphImage image = Rasterize(glyph, rasterSize);
  // A full atlas was cleared: every other cached bitmap is gone.
  if (atlas_.generation() != generation) glyphs_.clear();
  // Added after the clear, so the new bitmap stays cached. An image emptied by Store is cached as
  // well and is not tried again.
  glyphs_.emplace(key, image);
  return image;
}

GlyphImage Font::Rasterize(int glyph, int rasterSize) {
  float scale = Scale(static_cast<float>(rasterSize));
  GlyphImage image;
  if (glyph == 0) {
    // The box: a cap-high hollow rectangle.
    int w = std::max(3, static_cast<int>(std::lround(rasterSize * 0.45f)));
    int h = std::max(4, static_cast<int>(std::lround(rasterSize * 0.7f)));
    int t = std::max(1, static_cast<int>(std::lround(rasterSize / 14.0f)));
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (x < t || y < t || x >= w - t || y >= h - t) coverage[static_cast<size_t>(y) * w + x] = 255;
      }
    }
    // With y down, an offset of -h stands the box on the baseline. At 100 px it spans 7 to 52 of a
    // 60 px advance, which leaves a gap on both sides.
    image.offset = {std::round(rasterSize * 0.07f), static_cast<float>(-h)};
    image.size = {static_cast<float>(w), static_cast<float>(h)};
    image.texels = {0, 0, 0, w, h};
    Store(image, coverage.data(), w);
    return image;
  }
  int over = rasterSize <= 32 ? 2 : 1;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, scale * over, scale, 0, 0, &x0, &y0, &x1, &y1);
  // A glyph without ink must leave before Store: Allocate refuses a zero size, and Store would
  // then clear the whole atlas.
  if (x1 <= x0 || y1 <= y0) return image;
  // The horizontal filter smears ink over the extra over - 1 columns, so the bitmap needs room for
  // them.
  int w = x1 - x0 + over - 1, h = y1 - y0;
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
  float subX, subY;
  stbtt_MakeGlyphBitmapSubpixelPrefilter(info_.get(), coverage.data(), w, h, w, scale * over, scale, 0, 0,
                                         over, 1, &subX, &subY, glyph);
  // x0 counts oversampled columns, hence the division; subX undoes the filter's shift. At 2×, x0 =
  // 3 gives 1.5 - 0.25 = 1.25 pixels.
  image.offset = {static_cast<float>(x0) / over + subX, static_cast<float>(y0) + subY};
  image.size = {static_cast<float>(w) / over, static_cast<float>(h)};
  image.texels = {0, 0, 0, w, h};
  image.oversample = over;
  Store(image, coverage.data(), w);
  return image;
}

void Font::Store(GlyphImage& image, const uint8_t* coverage, int stride) {
  auto rect = atlas_.Allocate(image.texels.width, image.texels.height);
  // Clearing makes every rectangle handed out earlier stale; Glyph notices by the generation and
  // drops its cache. A second refusal means the bitmap does not fit even an empty page, so the
  // image becomes one without ink.
  if (!rect) {
    atlas_.Clear();
    rect = atlas_.Allocate(image.texels.width, image.texels.height);
  }
  if (!rect) {
    if (!reportedFull_) Log::Error("Font: glyph too large for the atlas of " + name_);
    reportedFull_ = true;
    image = GlyphImage{};
    return;
  }
  image.texels = *rect;
  atlas_.Write(*rect, coverage, stride);
}

}  // namespace klonkaro
