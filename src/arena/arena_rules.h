#pragma once
// The rules of the next arena match, one record for the process, filled by the arena's rule
// options before a match can start.

#include "platform/core/enum_names.h"
#include "session/session.h"

namespace klonkaro {

class Visitor;

// Whether the fighters' hands block on their own.
enum class HandsBlock : int { None = 0, Use = 1, Random = 2 };
KLONKARO_ENUM_NAMES(HandsBlock, None, Use, Random)

struct ArenaRules {
  int maxScore = 0;  // points that win a match; becomes the score table's target when one loads
  bool isAdvantageScoring = false;
  int health = 0;       // starting health of every arena fighter
  float timeScale = 0;  // game speed during a bout (1 = normal)
  HandsBlock hands = HandsBlock::None;

  // The record of the process, kept across reloads; all zero until the rule options start.
  static ArenaRules& Get() { return Session::Of<ArenaRules>(); }
  // A match can be won: a match with no target would end at its first knockout.
  bool HasTarget() const { return maxScore > 0; }

  void Reflect(Visitor& v);
};

}  // namespace klonkaro
