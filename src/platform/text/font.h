#pragma once
// A TrueType font and its glyph atlas.
//
// Glyphs are bitmaps rasterised on first use per pixel size, not signed distance fields: the
// renderer (SDL_Renderer) has no fragment shaders to threshold a distance field, and plain
// bilinear sampling of one looks blurred. Sizes are rasterised at whole pixels up to 64 px and
// in 4 px steps above (192 px at most); a layout at another size scales the nearest bitmap, so an
// animated size does not fill the atlas. Sizes up to 32 px are oversampled 2× horizontally, which
// keeps small type crisp at fractional pen positions.
//
// Glyph 0 stands for every character the font lacks and is drawn as a hollow box.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/text/glyph_atlas.h"

struct stbtt_fontinfo;

namespace klonkaro {

// Pixels at one size. Ascent is above the baseline, descent below it (both positive); lines of
// single spacing are lineHeight apart.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;
};

// A rasterised glyph, in pixels of its raster size, relative to the pen on the baseline (y down).
struct GlyphImage {
  Vector2 offset;
  Vector2 size;
  AtlasRect texels;  // zero size for glyphs with no ink (space)
  int oversample = 1;
};

class Font {
 public:
  static constexpr int kMaxRasterSize = 192;

  // Null (and an error logged) when the file cannot be read or is not a TrueType font. The atlas
  // pages are registered in `textures` as "font/<name>", "font/<name>#1", ...; `textures` must
  // outlive the font.
  static std::unique_ptr<Font> FromFile(const std::string& path, std::string name, TextureRegistry& textures);
  static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, std::string name,
                                          TextureRegistry& textures);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  FontMetrics Metrics(float pixelSize) const;
  // Pixels per font unit at a pixel size (the em square maps to `pixelSize` pixels).
  float Scale(float pixelSize) const;

  // 0 when the font has no glyph for the character.
  int GlyphIndex(char32_t codepoint);
  bool HasGlyph(char32_t codepoint) { return GlyphIndex(codepoint) != 0; }
  // Font units.
  int Advance(int glyph);
  int Kerning(int left, int right);

  // The bitmap size used for a pixel size; 0 for sizes that draw nothing (under half a pixel,
  // not a number, infinite).
  static int RasterSize(float pixelSize);
  // Rasterises into the atlas on first use. When every atlas page is full the atlas is cleared
  // and refilled from then on (atlas().generation() changes: earlier texels are stale).
  GlyphImage Glyph(int glyph, int rasterSize);

  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  Font(std::vector<uint8_t> data, std::string name, TextureRegistry& textures);
  bool Init();
  GlyphImage Rasterize(int glyph, int rasterSize);
  void Store(GlyphImage& image, const uint8_t* coverage, int stride);

  std::vector<uint8_t> data_;
  std::string name_;
  std::unique_ptr<stbtt_fontinfo> info_;
  int unitsPerEm_ = 1000;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int boxAdvance_ = 0;
  GlyphAtlas atlas_;
  std::array<int, 256> latin1_{};
  std::unordered_map<char32_t, int> glyphIndex_;
  std::vector<int> advances_;  // by glyph; kUnknown until asked
  // Kerning between the glyphs of Latin-1, by their slot, in a table: the common case is one load.
  std::vector<uint8_t> latinSlot_;  // by glyph; kNoSlot for others
  std::vector<int16_t> latinKerning_;
  int latinSlots_ = 0;
  std::unordered_map<uint32_t, int> kerning_;
  std::unordered_map<uint64_t, GlyphImage> glyphs_;  // (raster size, glyph)
  bool reportedFull_ = false;
};

}  // namespace klonkaro
