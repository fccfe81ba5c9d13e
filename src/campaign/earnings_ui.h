#pragma once
// The earning lines of every result screen: the flows queue the lines they pay, then Show
// reveals them one after another.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class EarningItem;

class EarningsUI final : public Component {
 public:
  Ref<EarningItem> levelPlayed, levelCompleted, levelMastered, arenaVictory;
  Ref<EarningItem> survivalWaves, survivalBosses, survivalCollected, survivalBonus;
  std::vector<Ref<EarningItem>> items;  // queued for the next Show, in order

  void Hide() { gameObject().SetActive(false); }
  void Prepare() { items.clear(); }
  void AddLevelPlayed() { AddItem(levelPlayed); }
  void AddLevelCompleted() { AddItem(levelCompleted); }
  void AddLevelMastered() { AddItem(levelMastered); }
  void AddArenaVictory(int bet);
  void AddCollected(int collected);
  void AddSurvivalBonus(int totalEarnings, int bonusLevel);
  int AddSurvivalWaves(int waves);
  int AddSurvivalBosses(int bosses);
  // Reveals the queued lines in order, with a 0.25 s real-time pause after each.
  Routine Show();

  void Reflect(Visitor& v) override;

 private:
  void AddItem(const Ref<EarningItem>& item);
};

}  // namespace klonkaro
