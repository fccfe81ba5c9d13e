#pragma once
// The built game headless, driven one command at a time: each Send waits for the command's answer,
// so a scenario can steer by what it reads (where a fighter stands, what a screen shows).

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace klonkaro::testing {

class HarnessSession {
 public:
  // `dataDir` keeps the saved progress; `args` are more of the program's options.
  HarnessSession(const std::string& dataDir, const std::vector<std::string>& args);
  ~HarnessSession();
  HarnessSession(const HarnessSession&) = delete;
  HarnessSession& operator=(const HarnessSession&) = delete;

  // The answer, or {"ok": false, "error": ...} once the program is gone.
  nlohmann::json Send(const nlohmann::json& command);

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// A rectangle on the screen as the harness's "rect" answers it: pixels from the top left.
struct ScreenBox {
  double x = 0, y = 0, width = 0, height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool Inside(const ScreenBox& outer) const {
    constexpr double kSlack = 0.5;  // rounding of the layout
    return x >= outer.x - kSlack && y >= outer.y - kSlack && right() <= outer.right() + kSlack &&
           bottom() <= outer.bottom() + kSlack;
  }
};

// The object's rectangle; an empty one, and a failed expectation, unless the harness answers it.
ScreenBox RectOf(HarnessSession& game, const std::string& path);

}  // namespace klonkaro::testing
