#pragma once
// Where the game installs its autopilot: something that steers the player's input toward the
// nearest living opponent, through the input layer, so the harness can play a whole match.
// The platform knows no fighters; the game installs the steering, the harness switches it.

#include <functional>

namespace klonkaro {

class Autopilot {
 public:
  // Called with true to start steering and false to stop.
  using Handler = std::function<void(bool on)>;

  // Replaces the installed handler (nullptr removes it); returns the previous one.
  static Handler Install(Handler handler);
  // False when none is installed.
  static bool Switch(bool on);
};

}  // namespace klonkaro
