#include "platform/render/texture_registry.h"

#include <atomic>

namespace klonkaro {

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
    t.version = NextVersion();
    return t.id;
  }
  TextureId id = static_cast<TextureId>(textures_.size() + 1);
  byName_.emplace(name, id);
  textures_.push_back({id, std::move(name), std::move(image), filter, NextVersion()});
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
  Texture& t = textures_[id - 1];
  t.version = NextVersion();
  return &t.image;
}

}  // namespace klonkaro
