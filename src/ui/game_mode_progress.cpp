/*
 * Asks the game shell for the progress of one container type and writes it to a label and a bar,
 * at Start and again at each enabling, so a reopened menu shows the current figure.
 */
#include "ui/game_mode_progress.h"

#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameModeProgress);

void GameModeProgress::Reflect(Visitor& v) {
  v.Field("progressLabel", progressLabel);
  v.Field("progressBar", progressBar);
  v.Field("progressType", progressType);
}

void GameModeProgress::Start() {
  UpdateProgress();
}
void GameModeProgress::OnEnable() {
  UpdateProgress();
}

void GameModeProgress::UpdateProgress() {
  const GameShell* shell = GameShell::current.get();
  if (!shell) return;
  const float p = shell->GetProgress01(progressType);
  // Progress 0.42 reads "42%" here, while the bar takes the fraction 0.42 itself.
  if (progressLabel) progressLabel->Show(CompositeFormat::Format("{0:0}%", p * 100));
  if (progressBar) progressBar->fillAmount = p;
}

}  // namespace klonkaro
