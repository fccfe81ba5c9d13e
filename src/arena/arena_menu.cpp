/*
 * Runs the menu panel and its start button. The button empties the team record before it asks
 * ArenaManager to reload, because the reloaded scene reads that record to choose its view.
 */
#include "arena/arena_menu.h"

#include "arena/arena_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaMenu);

void ArenaMenu::Reflect(Visitor& v) {
  v.Field("menu", menu);
  v.Field("startButton", startButton);
  v.Field("lobby", lobby);
}

void ArenaMenu::Start() {
  if (startButton)
    start_ = startButton->onClick.Subscribe([] {
      if (ArenaManager* manager = ArenaManager::current.get()) {
        manager->SetPlayers(nullptr);
        manager->StartNew();
      }
    });
  // The flag is read before it is set; the other order would keep the panel hidden even the first
  // time.
  if (menu) menu->SetActive(!isFirstTimeShown);
  isFirstTimeShown = true;
}

void ArenaMenu::OnDestroy() {
  start_.Reset();
}

void ArenaMenu::Update() {
  if (menu && Input::GetKeyDown(KeyCode::Escape)) menu->SetActive(!menu->activeSelf());
}

}  // namespace klonkaro
