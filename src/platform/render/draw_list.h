#pragma once
// One frame's geometry, independent of any renderer: triangles in pixel coordinates (origin at the
// top-left of the target, y down), each vertex with a colour and texture coordinates.
//
// Geometry goes into runs keyed by (layer, sorting order, texture, clip). A run collects every
// triangle added with its key during the frame, however the additions interleave, so a frame
// becomes one draw call per run. Drawing order of the runs:
//   - lower layer first (the world before the screen overlay; set with SetLayer),
//   - then lower sorting order first,
//   - then, within one layer and order, in order of each run's first use.
// Inside a run triangles keep the order they were added. Geometry of different textures or
// clips that must overlap in a fixed way therefore needs different sorting orders.
//
// Text and UI emit into the same list: a glyph atlas is registered in TextureRegistry, then each
// glyph is AddRect(order, atlas, pixelRect, uvRect, colour); UI masks call SetClip.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/render/texture_registry.h"

namespace klonkaro {

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static Rgba8 From(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
  }
  constexpr bool operator==(const Rgba8&) const = default;
};

// Same layout as SDL_Vertex (20 bytes), so a run goes to the GPU without conversion.
struct DrawVertex {
  Vector2 position;  // pixels
  Rgba8 color;       // multiplies the texel (straight alpha, blended "over")
  Vector2 uv;        // 0..1 over the whole texture; ignored for kNoTexture
};

// A finished run, ready to submit: one draw call.
struct DrawBatch {
  int layer = 0;
  int order = 0;
  TextureId texture = kNoTexture;
  std::optional<Rect> clip;  // pixels; none = the whole target
  std::span<const DrawVertex> vertices;
  std::span<const uint32_t> indices;  // triangles, three per triangle, into vertices
};

class DrawList {
 public:
  // Geometry of one key. Vertex indices are local to the run.
  class Run {
   public:
    uint32_t AddVertex(Vector2 position, Rgba8 color, Vector2 uv) {
      vertices_.push_back({position, color, uv});
      return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
      indices_.push_back(a);
      indices_.push_back(b);
      indices_.push_back(c);
    }
    // Two triangles a-b-c and a-c-d, corners in order around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
      AddTriangle(a, b, c);
      AddTriangle(a, c, d);
    }
    // Room for `count` more vertices or indices, to be filled in by the caller (bulk strips);
    // the first new vertex has index vertexCount() as it was before the call.
    DrawVertex* AddVertices(size_t count) {
      size_t at = vertices_.size();
      vertices_.resize(at + count);
      return vertices_.data() + at;
    }
    uint32_t* AddIndices(size_t count) {
      size_t at = indices_.size();
      indices_.resize(at + count);
      return indices_.data() + at;
    }
    uint32_t vertexCount() const { return static_cast<uint32_t>(vertices_.size()); }

   private:
    friend class DrawList;
    int layer_ = 0;
    int order_ = 0;
    TextureId texture_ = kNoTexture;
    std::optional<Rect> clip_;
    uint32_t firstUse_ = 0;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
  };

  DrawList() = default;
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Empties the list for a new frame (keeps the memory), layer 0, no clip.
  void Clear();

  // State applied to everything added after it.
  void SetLayer(int layer) { layer_ = layer; }
  int layer() const { return layer_; }
  // Pixels; none = no clipping. Nested masks pass the intersection (Rect::Intersect).
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  // The run for (current layer, order, texture, current clip), created on first use. The
  // reference stays valid until the next Begin or Clear.
  Run& Begin(int order, TextureId texture);

  // Axis-aligned quad: `uv` is the texture rectangle (min corner and size, 0..1).
  void AddRect(int order, TextureId texture, const Rect& pixels, const Rect& uv, Rgba8 color);
  // Any quad, corners in order around it.
  void AddQuad(int order, TextureId texture, const DrawVertex (&corners)[4]);

  // The runs in drawing order. Valid until the list changes.
  const std::vector<DrawBatch>& Batches();

  size_t vertexCount() const;
  size_t triangleCount() const;

 private:
  struct Key {
    int layer;
    int order;
    TextureId texture;
    std::optional<Rect> clip;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  int layer_ = 0;
  std::optional<Rect> clip_;
  std::vector<Run> runs_;  // runs_[0, used_) are this frame's; the rest keep their memory
  size_t used_ = 0;
  std::unordered_map<Key, size_t, KeyHash> index_;
  Run* last_ = nullptr;
  std::vector<DrawBatch> batches_;
  bool batchesValid_ = false;
};

}  // namespace klonkaro
