#pragma once
// The end-of-fight screen of campaign levels and survival runs: the number with its verdict, the
// earning lines, then the exits (next level, restart, menu). A lost level adds its summary below
// the lines, and RESTART, its one way on, takes the look of the next-level button.

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class AudioSource;
class EarningsUI;
class GameButton;
class LabelUI;
class LossSummary;
class TimeView;

class ResultScreen final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<> onShown_;

 public:
  // Set by the screens' registry (GameUI).
  static inline Current<ResultScreen> current;
  // Each time a result shows (the HUD brings up its enlarged menu button).
  static inline EventSink<>& OnShown = onShown_;

  struct Header {
    Ref<LabelUI> topLabel;
    Ref<LabelUI> bottomLabel;
    Ref<GameObject> container;
    Color completedColor = Color::FromHex(0xf0c419ff);  // the verdict reads at a glance
    Color failedColor = Color::FromHex(0xe05a4fff);

    void ShowCompleted(int topNum) { Show(topNum, "COMPLETED", completedColor); }
    void ShowFailed(int topNum) { Show(topNum, "FAILED", failedColor); }
    void Hide();
    void Reflect(Visitor& v);

   private:
    void Show(int topNum, const char* verdict, Color color);
  };

  Header headerLevel;
  Header headerSurvival;
  Ref<EarningsUI> earnings;
  Ref<GameButton> nextLevelButton, restartButton, menuButton;
  Ref<AudioSource> resultC;  // played on a completed level
  Ref<AudioSource> resultF;
  Ref<TimeView> time;  // the level's time row; hidden for survival runs
  Ref<LossSummary> lossSummary;

  void ShowLevelResult(bool isWin, bool isFirstTimePlayed, bool isFirstTimeCompleted, bool isMastered);
  // The run's time over the best one, on the time row (the level pack calls it with the result).
  void ShowTime(float timer, float best, bool newBest, bool bestIsMaster);
  void ShowSurvivalResult(bool isWin);
  void Show();
  void Hide() { gameObject().SetActive(false); }

  void Awake() override;
  void Reflect(Visitor& v) override;

 private:
  struct Look {
    Color color;
    Vector2 size;
  };

  void Prepare();
  void DoSurvivalEarnings();
  void ShowLoss();
  void DressRestart(const Look& look);
  static Look LookOf(const Ref<GameButton>& button);
  Routine ShowAnim(bool restart, bool next, bool menu);

  RoutineHandle anim_;
  Look restartLook_, nextLook_;
};

}  // namespace klonkaro
