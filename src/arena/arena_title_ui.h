#pragma once
// The screen before a match's first bout: both fighters' league rows over the frozen arena, and
// the button that starts the bout.

#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class GameButton;
class LeagueLeaderboardItem;

class ArenaTitleUI final : public Component {
 public:
  static inline Current<ArenaTitleUI> current;  // set by the interface registry: it sleeps until shown

  Ref<GameButton> startButton;
  Ref<LeagueLeaderboardItem> player, opponent;

  void Show();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace klonkaro
