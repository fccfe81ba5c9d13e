/*
 * Rewrites each team's text every frame from the shared score table, judged by the current
 * ScoreManager, so it needs no events. While there is no such manager the texts stay as they are.
 */
#include "arena/score_ui.h"

#include <string>

#include "arena/score_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScoreUI);

void ScoreUI::ScoreLabel::Reflect(Visitor& v) {
  v.Field("team", team);
  v.Field("label", label);
}

void ScoreUI::Reflect(Visitor& v) {
  v.Field("labels", labels);
}

void ScoreUI::Start() {
  for (ScoreLabel& l : labels)
    if (l.label) l.label->text.clear();
}

void ScoreUI::Update() {
  const ScoreManager* score = ScoreManager::current.get();
  if (!score) return;
  for (ScoreLabel& l : labels) {
    if (!l.label) continue;
    if (!ScoreManager::HasTeamScore(l.team)) {
      l.label->text.clear();
      continue;
    }
    std::string points = std::to_string(ScoreManager::GetScore(l.team));
    // Tested before match point, because a winning score passes that test too. With a target of 3
    // and no required lead, 2 points read "2!" and 3 read "3" under "WINNER".
    if (score->IsWinner(l.team)) {
      l.label->text = "WINNER\n" + points;
    } else {
      l.label->text = score->IsMatchPointLeader(l.team) ? points + "!" : points;
    }
  }
}

}  // namespace klonkaro
