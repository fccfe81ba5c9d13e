#pragma once
// PNG files to and from Image (stb_image, stb_image_write).

#include <optional>
#include <string>

#include "platform/render/texture_registry.h"

namespace klonkaro {

class PngCodec {
 public:
  // Any image stb_image reads, as RGBA8. None, with an error logged, when it cannot be read.
  static std::optional<Image> Load(const std::string& path);
  // Replaces the file whole (see AtomicFile). False, with an error logged, when it cannot.
  static bool Save(const std::string& path, const Image& image);
};

}  // namespace klonkaro
