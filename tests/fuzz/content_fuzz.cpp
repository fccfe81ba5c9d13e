// Content text as a template, with every component of the game known: it either loads or fails
// with ContentError, never anything else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/content.h"
#include "platform/engine/reflect_context.h"
#include "platform/engine/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klonkaro::World world;
  auto& content = world.Service<klonkaro::Content>();
  // Templates named by the input ("@templates/X") are read from here: no such folder.
  content.SetAssetsFolder("fuzz-no-assets");
  try {
    content.AddTemplate("templates/Fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const klonkaro::ContentError&) {
  }
  return 0;
}
