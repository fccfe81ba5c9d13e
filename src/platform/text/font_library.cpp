/*
 * Loads each font on its first request and hands out raw pointers that stay valid until the
 * library is destroyed, since the map owns the fonts on the heap and drops none. Get looks in the
 * map first, then checks the name, and only then reads the file.
 */
#include "platform/text/font_library.h"

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

namespace {
bool PlainFileName(std::string_view name) {
  // Refusing a leading dot rules out "..", and the allowed characters below include no slash or
  // backslash.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

// The textures must outlive the fonts: creating the render service first destroys it after us.
FontLibrary::FontLibrary(World& world) : world_(world) {
  world_.Service<RenderService>();
}

FontLibrary::~FontLibrary() = default;

Font* FontLibrary::Get(std::string_view name) {
  auto it = fonts_.find(std::string(name));
  if (it != fonts_.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (!PlainFileName(name)) {
    Log::Error("font name is not a plain file name: " + std::string(name));
  } else {
    std::string path = world_.Service<Content>().assetsFolder() + "/fonts/" + std::string(name) + ".ttf";
    font = Font::FromFile(path, std::string(name), world_.Service<RenderService>().textures());
  }
  return fonts_.emplace(std::string(name), std::move(font)).first->second.get();
}

}  // namespace klonkaro
