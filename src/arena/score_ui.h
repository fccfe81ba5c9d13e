#pragma once
// The lobby arena's plain score: one text per team, with "!" at match point and "WINNER" above
// the winner's points.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Text;
}

class ScoreUI final : public Component {
 public:
  struct ScoreLabel {
    int team = 0;
    Ref<ui::Text> label;
    void Reflect(Visitor& v);
  };
  std::vector<ScoreLabel> labels;

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace klonkaro
