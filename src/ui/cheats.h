#pragma once
// The developers' keyboard shortcuts, alive only in developer runs (--dev): progress, coins,
// league score, a wiped save, the recording switch and quick jumps to a level or an arena.

#include "platform/engine/component.h"

namespace klonkaro {

class Cheats final : public Component {
 public:
  static constexpr int kCoinsStep = 100;
  static constexpr int kScoreStep = 100;

  bool enableEditorCheats = true;

  void Reflect(Visitor& v) override;
  void Update() override;

 private:
  void Handle();
};

}  // namespace klonkaro
