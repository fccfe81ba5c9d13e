#pragma once
// The registry through which components find the long-lived managers. Each manager fills its
// own field when it is created; a reference reads as none once its manager is destroyed.

#include "platform/engine/ref.h"

namespace klonkaro {

class AdsManager;
class AnalyticsManager;
class AudioManager;
class CoinsManager;
class FacebookManager;
class GameAchievements;
class GameModesController;
class GameUI;
class LeagueManager;
class NotificationsManager;
class PlayerInputControllers;
class SaveManager;
class ScoreManager;
class ScreenShake;
class TimeManager;
class VibroManager;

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
  static inline Ref<AnalyticsManager> analytics;
  static inline Ref<NotificationsManager> notif;
  static inline Ref<FacebookManager> facebook;
  static inline Ref<GameAchievements> achievements;
  static inline Ref<LeagueManager> league;
  static inline Ref<PlayerInputControllers> playerInput;
  static inline Ref<ScoreManager> arenaScore;  // the league and two-player matches' score table
  static inline Ref<ScreenShake> screenShake;
};

}  // namespace klonkaro
