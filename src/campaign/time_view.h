#pragma once
// The HUD's run-time label, and the one time format of the game: 12' 346''.

#include <string>

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Text;
}

class TimeView final : public Component {
 public:
  Ref<ui::Text> label;
  bool isDynamic = true;  // follows the running timer every frame until ShowBest

  void UpdateLabel();
  // The run's time over the best one, the best dimmed on a second line. A best no player has set
  // yet is the level's master time, and is named so.
  void ShowBest(float timer, float best, bool newBest, bool total, bool bestIsMaster = false);
  // Whole seconds, then milliseconds in three digits (rounded half to even).
  static std::string GetFormattedTimer(float timer);
  // "#RRGGBBAA", each channel clamped to 0..1 and rounded half to even.
  static std::string ColorToHex(Color color);

  void Update() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
