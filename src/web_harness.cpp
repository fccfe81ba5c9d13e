#ifdef __EMSCRIPTEN__
// The page's door to the harness: the browser tests read the game's state through the same
// commands as the desktop's --headless, while their input goes through the page as a player's does.
#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/harness.h"
#include "platform/engine/world.h"

// One JSON command; its JSON answer, valid until the next call. Made on the first call, once the
// game's world exists; "frames" ticks that world on top of the page's own frames.
extern "C" EMSCRIPTEN_KEEPALIVE const char* klonkaro_harness(const char* command) {
  using klonkaro::Harness;
  using klonkaro::World;
  static std::unique_ptr<Harness> harness;
  static std::string answer;
  if (!World::exists()) {
    answer = R"({"ok":false,"error":"the game has not started"})";
    return answer.c_str();
  }
  if (!harness) harness = std::make_unique<Harness>(World::current(), 60);
  answer =
      harness->Execute(command ? command : "").dump(-1, ' ', false, klonkaro::Json::error_handler_t::replace);
  return answer.c_str();
}
#endif  // __EMSCRIPTEN__
