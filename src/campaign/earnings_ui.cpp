/*
 * Collects the earning lines of a result and plays them in the order they were added. The caller
 * runs Prepare to empty the queue, then the Add methods, then Show. An Add method that takes a
 * number stores the line's amount before queueing it, since the line pays that amount when it is
 * revealed. Show leaves the queue as it is, so without a new Prepare the same lines would be paid
 * again.
 */
#include "campaign/earnings_ui.h"

#include "campaign/earning_item.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(EarningsUI);

namespace {
// Outlasts the 0.2 s by which a line's count runs past its Reveal, so one count ends before the
// next line starts.
constexpr float kPauseAfterLine = 0.25f;

// "1 WAVE" for one or fewer, "3 WAVES" otherwise.
void Title(EarningItem& item, int count, const char* one, const char* many) {
  if (item.titleLabel)
    item.titleLabel->Show(count <= 1 ? std::string(one) : CompositeFormat::Format(many, count));
}
}  // namespace

void EarningsUI::Reflect(Visitor& v) {
  v.Field("levelPlayed", levelPlayed);
  v.Field("levelCompleted", levelCompleted);
  v.Field("levelMastered", levelMastered);
  v.Field("arenaVictory", arenaVictory);
  v.Field("survivalWaves", survivalWaves);
  v.Field("survivalBosses", survivalBosses);
  v.Field("survivalCollected", survivalCollected);
  v.Field("survivalBonus", survivalBonus);
}

void EarningsUI::AddItem(const Ref<EarningItem>& item) {
  // A screen without this line skips it here, so nothing is queued or paid for it.
  if (!item) return;
  items.push_back(item);
  item->Prepare();
}

void EarningsUI::AddArenaVictory(int bet) {
  if (arenaVictory) arenaVictory->amount = 2 * bet;
  AddItem(arenaVictory);
}

void EarningsUI::AddCollected(int collected) {
  if (survivalCollected) survivalCollected->amount = collected;
  AddItem(survivalCollected);
}

void EarningsUI::AddSurvivalBonus(int totalEarnings, int bonusLevel) {
  if (survivalBonus) {
    // Earnings of 270 at bonus level 2 add a line of 540.
    survivalBonus->amount = totalEarnings * bonusLevel;
    if (survivalBonus->titleLabel) survivalBonus->titleLabel->Show(std::to_string(bonusLevel));
  }
  AddItem(survivalBonus);
}

// Returns the amount queued, 70 for 7 waves, or 0 when there is no such line and so nothing is
// paid.
int EarningsUI::AddSurvivalWaves(int waves) {
  if (!survivalWaves) return 0;
  Title(*survivalWaves, waves, "1 WAVE", "{0} WAVES");
  survivalWaves->amount = 10 * waves;
  AddItem(survivalWaves);
  return survivalWaves->amount;
}

int EarningsUI::AddSurvivalBosses(int bosses) {
  if (!survivalBosses) return 0;
  Title(*survivalBosses, bosses, "1 BOSS", "{0} BOSSES");
  survivalBosses->amount = 100 * bosses;
  AddItem(survivalBosses);
  return survivalBosses->amount;
}

Routine EarningsUI::Show() {
  gameObject().SetActive(true);
  // A copy: a line that goes away mid-reveal is skipped, the rest still reveal.
  std::vector<Ref<EarningItem>> queued = items;
  for (const Ref<EarningItem>& item : queued) {
    if (item) co_await item->Reveal();
    co_await WaitRealtime{kPauseAfterLine};
  }
}

}  // namespace klonkaro
