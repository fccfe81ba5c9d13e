#pragma once
// The league: the player and the named CPU rows generated from the scene's colour words and given
// names, each row's score persisted under its save index, and the table sorted by score. Scores
// are seeded once per row (the first time a table is built) and afterwards change only through
// match results, so the table moves only around the player.

#include <string>
#include <vector>

#include "arena/league_data.h"
#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class LeagueManager final : public Component {
  static inline Event<> onResultApplied_;

 public:
  static constexpr const char* ARENA_PLAYED = "arena_played";
  // After a league match result has moved the table.
  static inline EventSink<>& OnResultApplied = onResultApplied_;

  struct ColorSetup {
    Color color = Color::white();         // every row of the group
    std::vector<std::string> colorNames;  // the words that prefix the given names
    Color bg = Color::white();            // the group's background colour
    void Reflect(Visitor& v);
  };

  std::vector<ColorSetup> colorSetups;
  std::vector<std::string> names;
  Color playerColor = Color::white();   // the player's row, and "RED PLAYER" of a two-player match
  Color player2Color = Color::white();  // "BLUE PLAYER" of a two-player match

  // A fresh snapshot, sorted by score (ties: lower save index first). Seeds and stores the score
  // of every row that has none yet.
  LeagueData GetData() const;
  // The player's place read from the stored scores, without seeding or drawing anything; 0 while
  // the table has never been built.
  int PlayerPlace() const;
  // The stored score of a save index; -1 while none is stored.
  static int LoadScore(int playerIndex);
  // Stores max(value, 0) and saves the store.
  static void SaveScore(int playerIndex, int value);
  // Applies a league match result to the two rows of the snapshot the match was loaded with; a
  // two-player match (both rows people) changes nothing. Returns 0.
  int HandleResult(const LeaguePlayer& winner, const LeaguePlayer& loser, int winDiff, int loseDiff);

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
