/*
 * Turns the argument list into an AppOptions value, or into nothing plus one line of error text.
 * Parse walks the list once from left to right, and the small parsers above it accept a text only
 * when they can use it up to its last character. Rules that join several options, such as insets
 * against the screen size, are checked after the walk, so options may come in whatever order.
 */
#include "platform/app/app_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace klonkaro {
namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or sign and stops at the first character that is not a
  // digit: "12px" leaves ptr at "p" and is refused. A number beyond 64 bits comes back as an error
  // in ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A scene is named, never reached by a path: "Game", "Sandbox".
bool IsSceneName(const std::string& text) {
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return !text.empty();
}

bool ParsePositive(const std::string& text, double& out) {
  char* end = nullptr;
  // strtod also reads "inf" and "nan", and turns "1e999" into infinity, so the finite test below
  // is needed. The test for above 0 matters because the harness divides 1 by this value.
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out > 0;
}

// "T,R,B,L": four whole numbers of pixels.
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
  size_t start = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The first three numbers end at a comma and the last takes the rest: "90,0,40,0" gives end 2,
    // then start 3. A fifth number would leave a comma in the last piece, which ParseUnsigned
    // refuses.
    const size_t end = i + 1 < out.size() ? text.find(',', start) : text.size();
    uint64_t n = 0;
    // A missing comma must stop the loop here, or end + 1 would wrap to 0 and the text be read
    // again from its start.
    if (end == std::string::npos || !ParseUnsigned(text.substr(start, end - start), n) || n > 8192)
      return false;
    out[i] = static_cast<int>(n);
    start = end + 1;
  }
  return true;
}

}  // namespace

const char* AppOptions::Usage() {
  return "usage: klonkaro [--assets DIR] [--scene NAME] [--data-dir DIR] [--seed N] [--dev] [--phone]\n"
         "                [--size WxH] [--frames N] [--screenshot FILE]\n"
         "       klonkaro --headless [--script FILE|-] [--fps F] [--insets T,R,B,L] [the options above]\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  bool fpsGiven = false, insetsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index past the value it takes; `a` stays bound to the option's name. An
    // empty value counts as missing.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto count = [&](std::optional<uint64_t>& out) {
      std::string v;
      uint64_t n;
      if (!value(v)) return false;
      if (!ParseUnsigned(v, n)) {
        error = a + " needs a whole number, not \"" + v + "\"";
        return false;
      }
      out = n;
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--phone") {
      o.phone = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets a flag: the walk goes on, so a wrong option after it still makes Parse fail.
      o.help = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
      if (!IsSceneName(o.scene)) {
        error = "--scene needs a scene name (letters, digits and _), not \"" + o.scene + "\"";
        return std::nullopt;
      }
    } else if (a == "--assets") {
      if (!value(o.assets)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--seed") {
      if (!count(o.seed)) return std::nullopt;
    } else if (a == "--frames") {
      if (!count(o.frames)) return std::nullopt;
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return std::nullopt;
      // Splits at the first "x", so "1280x720x2" leaves "720x2" as the height, which is refused.
      auto x = v.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not \"" + v + "\"";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--insets") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseInsets(v, o.insets)) {
        error = "--insets needs TOP,RIGHT,BOTTOM,LEFT in pixels, not \"" + v + "\"";
        return std::nullopt;
      }
      insetsGiven = true;
    } else if (a == "--fps") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParsePositive(v, o.fps)) {
        error = "--fps needs a positive number, not \"" + v + "\"";
        return std::nullopt;
      }
      fpsGiven = true;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // The default fps is a valid value, so only fpsGiven can tell that the option was used. An empty
  // script does mean "not given", because value() refuses empty texts.
  if (!o.headless && (!o.script.empty() || fpsGiven)) {
    error = "--script and --fps work with --headless only";
    return std::nullopt;
  }
  if (insetsGiven && !o.headless) {
    error = "--insets works with --headless only (a window has its own)";
    return std::nullopt;
  }
  // At 720 high, top 360 and bottom 360 add up to 720 and are refused; 360 and 359 leave one row
  // and pass.
  if (o.insets[0] + o.insets[2] >= o.height || o.insets[1] + o.insets[3] >= o.width) {
    error = "--insets leave no screen inside them";
    return std::nullopt;
  }
  return o;
}

}  // namespace klonkaro
