#pragma once
// The rules of the next arena match, one record for the process, held by the mode controller and
// filled by the arena's rule options before a match can start.

#include "platform/core/enum_names.h"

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

  void Reflect(Visitor& v);
};

}  // namespace klonkaro
