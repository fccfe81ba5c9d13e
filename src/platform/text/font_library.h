#pragma once
// The world's fonts by name, each loaded once from assets/fonts/<name>.ttf with its atlas in the
// RenderService's texture registry, so every label of one font shares one atlas.
//
//   Font* font = world.Service<FontLibrary>().Get(FontLibrary::kUiFont);

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/world_service.h"
#include "platform/text/font.h"

namespace klonkaro {

class World;

class FontLibrary final : public WorldService {
 public:
  static constexpr std::string_view kUiFont = "Lato-Black";

  explicit FontLibrary(World& world);
  ~FontLibrary() override;

  // Loaded on first use. Null, with one error logged, when the file is missing or unreadable or
  // the name is not a plain file name (content cannot reach outside the fonts folder).
  Font* Get(std::string_view name);

 private:
  World& world_;
  std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;  // null: failed once, not retried
};

}  // namespace klonkaro
