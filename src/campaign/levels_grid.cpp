/*
 * Builds a chapter's tiles by copying the hidden sample under the sample's own parent, then
 * setting up and showing each copy.
 */
#include "campaign/levels_grid.h"

#include "campaign/level_ui.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelsGrid);

void LevelsGrid::Reflect(Visitor& v) {
  v.Field("sample", sample);
}

void LevelsGrid::Start() {
  if (sample) sample->gameObject().SetActive(false);
}

LevelUI* LevelsGrid::AddLevel(const LevelPack::Level& stage, int index) {
  if (!sample) return nullptr;
  GameObject& copy = world().Instantiate(sample->gameObject(), sample->transform().parent());
  auto* tile = copy.GetComponent<LevelUI>();
  const int completed = Game::save ? Game::save->CompletedLevels() : 0;
  // With 3 levels completed, indices 0 to 3 are open and 4 onward are locked. Without a save only
  // index 0 is open.
  tile->SetLocked(completed < index);
  tile->SetType(stage.isBoss, stage.isBonus);
  tile->SetCurrent(false);
  tile->Show(stage, index);
  return tile;
}

}  // namespace klonkaro
