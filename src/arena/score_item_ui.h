#pragma once
// One score pip: its fill marks a point, its tinted parts carry the scorer's colour.

#include <vector>

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Image;
}

class ScoreItemUI final : public Component {
 public:
  Ref<GameObject> fill;
  std::vector<Ref<ui::Image>> colorTargets;

  void Reset() { SetFill(false); }
  void SetFill(bool value);
  void Colorize(Color color);
  // Pops the fill in; on real time, as points are scored in slow motion.
  void ShowFill();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
