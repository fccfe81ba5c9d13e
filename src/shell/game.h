#pragma once
// The registry through which components find the long-lived managers. Each manager fills its
// own field when it is created; a reference reads as none once its manager is destroyed.

#include "platform/engine/ref.h"

namespace klonkaro {

class CoinsManager;
class GameModesController;
class GameUI;
class TimeManager;
class AudioManager;
class AdsManager;
class VibroManager;
class SaveManager;
class FacebookManager;
class AnalyticsManager;
class NotificationsManager;
class LeagueManager;
class PlayerInputControllers;
class ScreenShake;
class GameAchievements;

class Game {
 public:
  static inline Ref<CoinsManager> coins;
  static inline Ref<GameModesController> modes;
  static inline Ref<GameUI> ui;
  static inline Ref<TimeManager> time;
  static inline Ref<AudioManager> audio;
  static inline Ref<AdsManager> ads;
  static inline Ref<VibroManager> vibro;
  static inline Ref<SaveManager> save;
  static inline Ref<FacebookManager> facebook;
  static inline Ref<AnalyticsManager> anal;
  static inline Ref<NotificationsManager> notif;
  static inline Ref<LeagueManager> league;
  static inline Ref<PlayerInputControllers> playerInput;
  static inline Ref<ScreenShake> screenShake;
  static inline Ref<GameAchievements> achievemnts;
};

}  // namespace klonkaro
