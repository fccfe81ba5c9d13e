/*
 * Passes each slot field to the visitor by name; a new field reaches it only through a line here.
 */
#include "arena/team_set.h"

#include "platform/engine/reflect.h"

namespace klonkaro {

void TeamSet::Reflect(Visitor& v) {
  v.Field("team", team);
  v.Field("isCpu", isCpu);
  v.Field("color", color);
  v.Field("inputIndex", inputIndex);
  v.Field("spawnPosition", spawnPosition);
  v.Field("angleY", angleY);
  v.Field("health", health);
}

}  // namespace klonkaro
