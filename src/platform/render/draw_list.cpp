#include "platform/render/draw_list.h"

#include <algorithm>
#include <functional>

namespace klonkaro {

size_t DrawList::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<int>()(k.layer);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<int>()(k.order));
  mix(std::hash<TextureId>()(k.texture));
  if (k.clip) {
    mix(std::hash<float>()(k.clip->x));
    mix(std::hash<float>()(k.clip->y));
    mix(std::hash<float>()(k.clip->width));
    mix(std::hash<float>()(k.clip->height));
  }
  return h;
}

void DrawList::Clear() {
  for (size_t i = 0; i < used_; ++i) {
    runs_[i].vertices_.clear();
    runs_[i].indices_.clear();
  }
  used_ = 0;
  index_.clear();
  last_ = nullptr;
  layer_ = 0;
  clip_.reset();
  batches_.clear();
  batchesValid_ = false;
}

DrawList::Run& DrawList::Begin(int order, TextureId texture) {
  batchesValid_ = false;
  // Consecutive additions nearly always share a key.
  if (last_ && last_->layer_ == layer_ && last_->order_ == order && last_->texture_ == texture &&
      last_->clip_ == clip_) {
    return *last_;
  }
  Key key{layer_, order, texture, clip_};
  auto [it, inserted] = index_.try_emplace(key, used_);
  if (inserted) {
    if (used_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[used_];
    run.layer_ = layer_;
    run.order_ = order;
    run.texture_ = texture;
    run.clip_ = clip_;
    run.firstUse_ = static_cast<uint32_t>(used_);
    ++used_;
  }
  last_ = &runs_[it->second];
  return *last_;
}

void DrawList::AddRect(int order, TextureId texture, const Rect& pixels, const Rect& uv, Rgba8 color) {
  Run& run = Begin(order, texture);
  uint32_t a = run.AddVertex({pixels.xMin(), pixels.yMin()}, color, {uv.xMin(), uv.yMin()});
  uint32_t b = run.AddVertex({pixels.xMax(), pixels.yMin()}, color, {uv.xMax(), uv.yMin()});
  uint32_t c = run.AddVertex({pixels.xMax(), pixels.yMax()}, color, {uv.xMax(), uv.yMax()});
  uint32_t d = run.AddVertex({pixels.xMin(), pixels.yMax()}, color, {uv.xMin(), uv.yMax()});
  run.AddQuad(a, b, c, d);
}

void DrawList::AddQuad(int order, TextureId texture, const DrawVertex (&corners)[4]) {
  Run& run = Begin(order, texture);
  uint32_t first = run.vertexCount();
  run.vertices_.insert(run.vertices_.end(), std::begin(corners), std::end(corners));
  run.AddQuad(first, first + 1, first + 2, first + 3);
}

const std::vector<DrawBatch>& DrawList::Batches() {
  if (batchesValid_) return batches_;
  batches_.clear();
  for (size_t i = 0; i < used_; ++i) {
    const Run& r = runs_[i];
    if (r.indices_.empty()) continue;
    batches_.push_back({r.layer_, r.order_, r.texture_, r.clip_, r.vertices_, r.indices_});
  }
  // Runs are stored in order of first use, so a stable sort keeps that order within a key.
  std::stable_sort(batches_.begin(), batches_.end(), [](const DrawBatch& a, const DrawBatch& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  batchesValid_ = true;
  return batches_;
}

size_t DrawList::vertexCount() const {
  size_t n = 0;
  for (size_t i = 0; i < used_; ++i) n += runs_[i].vertices_.size();
  return n;
}

size_t DrawList::triangleCount() const {
  size_t n = 0;
  for (size_t i = 0; i < used_; ++i) n += runs_[i].indices_.size() / 3;
  return n;
}

}  // namespace klonkaro
