#pragma once
// The points of an arena match, per team. Every bout is played in a freshly loaded scene, so the
// table is process-wide and emptied only when a new match begins; each ScoreManager brings its own
// target score and required lead. The mode controller holds the one that serves league and
// two-player matches (arenaScore); `current` serves the lobby arena.

#include <map>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"
#include "session/session.h"

namespace klonkaro {

class ScoreManager final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<int> onTeamScore_;
  static inline Event<int> onTeamWin_;
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    std::map<int, int> teamScores_;
  };

 public:
  static inline Current<ScoreManager> current;
  static inline EventSink<int>& OnTeamScore = onTeamScore_;  // the team that got a point
  static inline EventSink<int>& OnTeamWin = onTeamWin_;      // the team that won the match with it

  bool useSettingOverwrite = true;  // take targetScore from the lobby settings when they exist
  int targetScore = 3;
  int requiredAdvantage = 0;  // lead the winner needs over every team that scored; 0: none

  // Empties the table shared by every instance.
  static void Clear() { teamScores_.clear(); }
  static bool HasTeamScore(int team) { return teamScores_.contains(team); }
  static int GetScore(int team);
  // The match is under way: some team has a point.
  static bool HasScore() { return !teamScores_.empty(); }
  static const std::map<int, int>& teamScores() { return teamScores_; }

  // One point to scoreTeam; raises OnTeamScore, then OnTeamWin when that point won the match.
  void HandleScore(int scoreTeam);
  // Whether the team would have won with that score against the table as it is.
  bool IsTeamWinWithScore(int team, int score) const;
  bool IsWinner(int team) const;
  // One more point would win.
  bool IsMatchPointLeader(int team) const { return IsTeamWinWithScore(team, GetScore(team) + 1); }

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  static inline std::map<int, int>& teamScores_ =
      Session::Of<Kept>().teamScores_;  // a team has an entry from its first point on
};

}  // namespace klonkaro
