/*
 * Counts points in the table shared by all instances and judges them by this instance's own target
 * and lead. HandleScore adds the point first and raises the events after it, so subscribers
 * already read the new score.
 */
#include "arena/score_manager.h"

#include <string>

#include "arena/arena_settings.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScoreManager);

void ScoreManager::Reflect(Visitor& v) {
  v.Field("useSettingOverwrite", useSettingOverwrite);
  v.Field("targetScore", targetScore);
  v.Field("requiredAdvantage", requiredAdvantage);
}

void ScoreManager::Awake() {
  current.Set(*this);
}

void ScoreManager::Start() {
  if (useSettingOverwrite && ArenaSettings::current)
    targetScore = ArenaSettings::current->GetSettingInt(ArenaSettings::Setting::TargetScore);
}

int ScoreManager::GetScore(int team) {
  auto it = teamScores_.find(team);
  return it == teamScores_.end() ? 0 : it->second;
}

void ScoreManager::HandleScore(int scoreTeam) {
  // A team's first point creates its entry at 0 and raises it to 1.
  int score = ++teamScores_[scoreTeam];
  Log::Info("Team " + std::to_string(scoreTeam) + " get a point!");
  onTeamScore_.Raise(scoreTeam);
  if (IsTeamWinWithScore(scoreTeam, score)) {
    Log::Info("Team " + std::to_string(scoreTeam) + " wins!");
    onTeamWin_.Raise(scoreTeam);
  }
}

bool ScoreManager::IsTeamWinWithScore(int team, int score) const {
  if (score < targetScore) return false;
  if (requiredAdvantage <= 0) return true;
  // With a target of 3 and a lead of 2, 3 to 2 doesn't win yet but 4 to 2 does. Teams without a
  // point have no entry and are not compared.
  for (const auto& [other, points] : teamScores_)
    if (other != team && score - points < requiredAdvantage) return false;
  return true;
}

bool ScoreManager::IsWinner(int team) const {
  // The entry check keeps a team that never scored from winning, even with a target of 0.
  return HasTeamScore(team) && IsTeamWinWithScore(team, GetScore(team));
}

}  // namespace klonkaro
