/*
 * Stores images under names and numbers their changes so that a consumer can ask what to copy
 * again. Add and both Edit overloads go through Record, which gives the texture a new version and
 * notes the changed rectangle in its ring; ChangedSince reads that ring back. Ids are vector
 * positions plus one, so textures_ and histories_ must grow together.
 */
#include "platform/render/texture_registry.h"

#include <algorithm>
#include <atomic>

namespace klonkaro {

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle still has an origin, usually 0,0, which would stretch the result. {2,3,4,5}
  // with {10,0,2,2} gives {2,0,10,8}.
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The first version is 1, so a consumer starting from 0 matches no recorded edit and takes the
// whole image.
uint64_t TextureRegistry::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

TextureId TextureRegistry::Add(std::string name, Image image, TextureFilter filter) {
  auto it = byName_.find(name);
  if (it != byName_.end()) {
    Texture& t = textures_[it->second - 1];
    t.image = std::move(image);
    t.filter = filter;
    Record(t.id, std::nullopt);
    return t.id;
  }
  TextureId id = static_cast<TextureId>(textures_.size() + 1);
  byName_.emplace(name, id);
  // Growth can move the textures, so pointers from Get or Edit must not be kept across an Add.
  textures_.push_back({id, std::move(name), std::move(image), filter, 0});
  histories_.emplace_back();
  Record(id, std::nullopt);
  return id;
}

TextureId TextureRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? kNoTexture : it->second;
}

const Texture* TextureRegistry::Get(TextureId id) const {
  return id == kNoTexture || id > textures_.size() ? nullptr : &textures_[id - 1];
}

Image* TextureRegistry::Edit(TextureId id) {
  if (id == kNoTexture || id > textures_.size()) return nullptr;
  // The version rises before the caller writes, so later writes through a kept pointer go
  // unnoticed without another Edit.
  Record(id, std::nullopt);
  return &textures_[id - 1].image;
}

Image* TextureRegistry::Edit(TextureId id, const PixelRect& changed) {
  if (id == kNoTexture || id > textures_.size()) return nullptr;
  Record(id, changed);
  return &textures_[id - 1].image;
}

void TextureRegistry::Record(TextureId id, std::optional<PixelRect> part) {
  Texture& t = textures_[id - 1];
  History& h = histories_[id - 1];
  t.version = NextVersion();
  // A whole change makes every older edit irrelevant: a consumer from before it takes it all.
  if (!part || Clamp(*part, t.image) == PixelRect{0, 0, t.image.width, t.image.height}) h.count = 0;
  // A full ring drops its oldest edit: with first 0 and count 32, first becomes 1 and the new edit
  // takes slot 0.
  if (h.count == kEditHistory) {
    h.first = (h.first + 1) % kEditHistory;
    --h.count;
  }
  h.changes[static_cast<size_t>((h.first + h.count) % kEditHistory)] = {t.version,
                                                                        part ? *part : PixelRect{}};
  ++h.count;
}

PixelRect TextureRegistry::ChangedSince(TextureId id, uint64_t version) const {
  const Texture* t = Get(id);
  if (!t || version == t->version) return {};
  const History& h = histories_[id - 1];
  auto at = [&h](int i) -> const Change& {
    return h.changes[static_cast<size_t>((h.first + i) % kEditHistory)];
  };
  // The consumer's version must be one recorded here; the edits after it are what it lacks. The
  // oldest recorded edit is never among them, so a whole change there needs no rectangle.
  for (int i = h.count - 1; i >= 0; --i) {
    // With recorded versions 5, 8 and 9, a consumer at 8 gets only the rectangle of 9, one at 5
    // the union of 8 and 9, and one at 4 the whole image.
    if (at(i).version != version) continue;
    PixelRect changed;
    for (int k = i + 1; k < h.count; ++k) changed = PixelRect::Union(changed, Clamp(at(k).rect, t->image));
    return changed;
  }
  return {0, 0, t->image.width, t->image.height};
}

PixelRect TextureRegistry::Clamp(const PixelRect& r, const Image& image) {
  // Wide enough that no corner overflows.
  int64_t x0 = std::max<int64_t>(r.x, 0), y0 = std::max<int64_t>(r.y, 0);
  int64_t x1 = std::min<int64_t>(int64_t{r.x} + std::max(r.width, 0), image.width);
  int64_t y1 = std::min<int64_t>(int64_t{r.y} + std::max(r.height, 0), image.height);
  // {-2,0,5,4} in a 10 by 10 image becomes {0,0,3,4}; one wholly outside becomes empty.
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace klonkaro
