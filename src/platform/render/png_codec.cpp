/*
 * Converts between PNG files and Image, with four bytes per pixel both ways. The stb
 * implementations are compiled here through the macros, so another source file defining them would
 * clash at link time.
 */
#include "platform/render/png_codec.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace klonkaro {

std::optional<Image> PngCodec::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any channel layout to RGBA, which the copy below relies on.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("cannot read image " + path + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  Image image(w, h);
  std::memcpy(image.pixels.data(), data, image.pixels.size());
  stbi_image_free(data);
  return image;
}

bool PngCodec::Save(const std::string& path, const Image& image) {
  // Encoded in memory and written whole, so a failed write is seen and leaves no cut file.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  std::string error = "cannot encode the image";
  // The order matters: the size check guards the encoder, and the file is touched only after
  // encoding succeeded, with png complete.
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                              image.width * 4) ||
      !AtomicFile::Write(path, png, error)) {
    Log::Error("cannot write image " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace klonkaro
