#pragma once
// The registry of the interface's screens, reached as Game::ui. The screens that the layers below
// open (the result, the coins screen) get their classes' current slots from it when it wakes, as
// they sleep inactive until shown.

#include "platform/engine/component.h"

namespace klonkaro {

class ArenaResultUI;
class ArenaTitleUI;
class CoinsScreen;
class FadeOnEnable;
class GameHUD;
class LoadingScreen;
class MainMenu;
class ResultScreen;
class SettingsUI;
class TitleUI;

class GameUI final : public Component {
 public:
  Ref<LoadingScreen> loading;
  Ref<SettingsUI> settings;
  Ref<GameHUD> hud;
  Ref<TitleUI> title;
  Ref<MainMenu> menu;
  Ref<ResultScreen> result;
  Ref<CoinsScreen> coins;
  Ref<ArenaTitleUI> arenaTitle;
  Ref<ArenaResultUI> arenaResult;
  Ref<GameObject> blocker;  // swallows every touch while active
  Ref<FadeOnEnable> restartFader;

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
