#pragma once
// A menu entry's attention marker: its badgeType names the rule that shows the marker (an
// unfinished campaign, a league to unlock, a higher bet or an upgrade now affordable, the free gift
// due...), recomputed from the game's state on every event
// that can change it. While disabled it listens to nothing; enabling it again recomputes at once
// and subscribes afresh, so however often its page opens it is subscribed once.

#include <cstdint>

#include "platform/core/enum_names.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class BadgeHandler final : public Component {
 public:
  enum class BadgeType : int32_t {
    Undefined = 0,
    ResultMenu = 10,
    LevelsMode = 15,
    LevelPlay = 16,
    ArenaMode = 20,
    ArenaLeagueUnlockable = 21,
    ArenaPlay = 22,
    ArenaBet0 = 23,
    ArenaBet1 = 24,
    ArenaBet2 = 25,
    ArenaBet3 = 26,
    SurvivalMode = 30,
    SurvivalUpgrade1 = 31,
    SurvivalUpgrade2 = 32,
    SurvivalUpgrade3 = 33,
    SurvivalPlay = 35,
    CoinsPane = 40,
  };

  BadgeType badgeType = BadgeType::Undefined;
  Ref<GameObject> badge;
  bool isInited = false;

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateAndResubscribe();
  void Unsubscribe();
  void UpdateBadge();
  bool IsBadgeVisible() const;
  static bool IsCampaignUnfinished();
  static bool CanUnlockLeague();
  static bool CanNewBet();
  static bool CanUpgradeAnySurvival();
  static bool CanUpgradeSurvival(int upgradeIndex);

  Subscription containerShown_, coinsChanged_, upgraded_, coinsScreenChanged_, betSelected_, secondTick_;
};
KLONKARO_ENUM_NAMES(BadgeHandler::BadgeType, Undefined, ResultMenu, LevelsMode, LevelPlay, ArenaMode,
                    ArenaLeagueUnlockable, ArenaPlay, ArenaBet0, ArenaBet1, ArenaBet2, ArenaBet3,
                    SurvivalMode, SurvivalUpgrade1, SurvivalUpgrade2, SurvivalUpgrade3, SurvivalPlay,
                    CoinsPane)

}  // namespace klonkaro
