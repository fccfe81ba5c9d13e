#pragma once
// The program's command line:
//
//   klonkaro [--assets DIR] [--scene NAME] [--data-dir DIR] [--seed N] [--dev] [--phone]
//            [--size WxH] [--frames N] [--screenshot FILE]               (a window)
//   klonkaro --headless [--script FILE|-] [--fps F] [--insets T,R,B,L] [same options]  (no window)
//
// Headless, --frames runs before the script's commands (and --screenshot is taken between);
// with neither --script nor --frames the commands come from standard input. --phone plays as a
// phone or tablet does (on-screen sticks, touch hints), to try a touch road on a desktop.
// --insets gives the headless screen a phone's safe area: pixels lost to a notch or rounded
// corners at the top, right, bottom and left.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klonkaro {

struct AppOptions {
  bool headless = false;
  std::string script;   // a file of JSON command lines, "-" for standard input
  std::string dataDir;  // empty: the platform's preference folder
  std::optional<uint64_t> seed;
  bool dev = false;
  bool phone = false;
  std::string scene = "Game";
  std::string assets;  // empty: "assets" beside the program
  std::optional<uint64_t> frames;
  double fps = 120;  // headless: real seconds per frame are 1 / fps
  std::string screenshot;
  int width = 1280, height = 720;  // the window, or the headless screen (portrait: 1080x2340)
  std::array<int, 4> insets{};     // top, right, bottom, left
  bool help = false;

  // Nothing, with `error` set to one line, when the command line is wrong.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace klonkaro
