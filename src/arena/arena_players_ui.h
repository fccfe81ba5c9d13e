#pragma once
// The match HUD: a row of score pips per fighter (row i for team i) and a banner naming who
// scored. The rows are rebuilt from the score table in every bout's scene, so earlier points show
// filled. The block has one place for landscape and one for the rotated screen.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

namespace ui {
class RectTransform;
}
class ArenaPlayerScoreUI;
class LabelUI;

class ArenaPlayersUI final : public Component {
 public:
  std::vector<Ref<ArenaPlayerScoreUI>> players;
  Ref<ui::RectTransform> container;
  Ref<ui::RectTransform> containerHorizontal;
  Ref<ui::RectTransform> containerVertical;
  Ref<LabelUI> scoredPlayerLabel;
  Ref<LabelUI> scoredLabel;
  bool isVertical = false;

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleTeamScore(int team);
  void ApplyLayout();

  Subscription onTeamScore_;
};

}  // namespace klonkaro
