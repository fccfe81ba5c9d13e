#pragma once
// What a lost level's result shows below its earning lines: how many rivals the player knocked
// out, how often the level has been tried, and a word to go again that follows how far the fight
// went.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class LabelUI;
class LevelStage;

class LossSummary final : public Component {
 public:
  Ref<LabelUI> knockedOutLabel;  // "knocked out / rivals"
  Ref<LabelUI> attemptsLabel;
  Ref<LabelUI> cheerLabel;
  // For a fight where no rival fell, where some fell, and where one was left standing.
  std::vector<std::string> cheers;
  float lineStep = 88;  // canvas units the summary moves down for each earning line above it

  // Rivals are the stage's fighters other than the player; attempts count this one.
  static int Rivals(const LevelStage& stage);
  static int KnockedOut(const LevelStage& stage);

  void Show(int knockedOut, int rivals, int attempts, int linesAbove);
  void Hide() { gameObject().SetActive(false); }

  void Reflect(Visitor& v) override;

 private:
  const std::string& Cheer(int knockedOut, int rivals) const;

  std::optional<float> top_;  // the place the content gives, with no line above
};

}  // namespace klonkaro
