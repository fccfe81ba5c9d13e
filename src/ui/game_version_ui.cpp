/*
 * Writes the version reported by the operating system layer to a label once, at Start. With no
 * label assigned it does nothing.
 */
#include "ui/game_version_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/text.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameVersionUI);

void GameVersionUI::Reflect(Visitor& v) {
  v.Field("versionLabel", versionLabel);
}

void GameVersionUI::Start() {
  if (versionLabel) versionLabel->text = "VERSION " + OperatingSystem::current().version();
}

}  // namespace klonkaro
