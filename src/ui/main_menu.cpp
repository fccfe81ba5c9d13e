#include "ui/main_menu.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MainMenu);

}  // namespace klonkaro
