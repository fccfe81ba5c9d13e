#pragma once
// The registry of the interface's screens, reached as Game::ui. For now it holds what boot
// routing needs; the other screens join as they are built.

#include "platform/engine/component.h"

namespace klonkaro {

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
  static inline bool isLoadingShown = false;

  Ref<LoadingScreen> loading;
  Ref<SettingsUI> settings;
  Ref<GameHUD> hud;
  Ref<TitleUI> title;
  Ref<MainMenu> menu;
  Ref<ResultScreen> result;
  Ref<CoinsScreen> coins;
  Ref<GameObject> blocker;  // swallows every touch while active
  Ref<FadeOnEnable> restartFader;

  // Shows the loading screen the first time it runs in the process and waits for it to close;
  // on every later run (scene reloads) it ends at once. Without a loading screen it ends at once.
  Routine ShowLoadingFirstTime();

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
