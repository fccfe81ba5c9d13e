// Harness command lines against a small scene: every line gets one answer, never a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/app/app.h"
#include "platform/app/harness.h"

namespace {

// Commands that would write files where the input says, or run for long, are left out; the rest of
// their parsing is the same as the others'.
bool Safe(std::string_view line) {
  const nlohmann::json c = nlohmann::json::parse(line, nullptr, false);
  if (!c.is_object() || !c.contains("cmd") || !c["cmd"].is_string()) return true;
  const std::string cmd = c["cmd"].get<std::string>();
  if (cmd == "screenshot" || cmd == "quit") return false;
  if (cmd == "frames") return !c.contains("n") || !c["n"].is_number() || c["n"].get<double>() <= 3;
  if (cmd == "seconds") return !c.contains("t") || !c["t"].is_number() || c["t"].get<double>() <= 0.05;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static klonkaro::App* app = [] {
    klonkaro::AppOptions options;
    options.headless = true;
    options.assets = KLONKARO_TEST_DATA "/app";
    options.scene = "Tiny";
    std::string folder = (std::filesystem::temp_directory_path() / "klonkaro-fuzz-XXXXXX").string();
    options.dataDir = mkdtemp(folder.data());
    options.seed = 1;
    auto* made = new klonkaro::App(options);
    made->LoadStartScene();
    return made;
  }();
  static klonkaro::Harness harness(app->world(), 120);
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (!Safe(line)) return 0;
  harness.Execute(line);
  return 0;
}
