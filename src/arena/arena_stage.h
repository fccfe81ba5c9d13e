#pragma once
// The referee of one arena bout. Every bout is a freshly reloaded scene: when a knockout leaves a
// single team standing, that team scores, the game runs a short slow motion, and then either the
// next bout loads (at once when the loser was the CPU, or when the knocked-out person moves) or,
// when the point won the match, the league takes the result and the result screen shows.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class ActorBody;
class InputItem;

class ArenaStage final : public Component {
 public:
  static inline Current<ArenaStage> current;

  // The league points of a match's winner and loser.
  static constexpr int GetWinScore() { return 2; }
  static constexpr int GetLoseScore() { return -1; }

  std::vector<Ref<ActorBody>> actors;  // every fighter body created in this scene
  float finalSlomoDuration = 1;        // real seconds of slow motion after each knockout

  bool isEnd() const { return isEnd_; }
  // Waiting for this input to move before the next bout; null when the bout goes on by itself.
  InputItem* inputToContinue() const { return inputToContinue_.get(); }
  void AddActor(ActorBody& body);
  // The bout runs at the rules' speed.
  void StartPlay();

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Outcome {
    int winnerTeam = 0;
    bool isFinal = false;
    int leagueScoreDiff = 0;  // the player's league points from the match; 0 between people
  };
  void HandleKnockout(ActorBody& body);
  void AfterSlomo(const Ref<ActorBody>& knockedOut, Outcome outcome);
  void NextStep(Outcome outcome);
  void Finish(Outcome outcome);

  Ref<InputItem> inputToContinue_;
  bool isEnd_ = false;
  bool reloading_ = false;
  Subscription onCreated_, onTeamWin_;
  std::vector<Subscription> noHealth_;
};

}  // namespace klonkaro
