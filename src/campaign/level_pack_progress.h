#pragma once
// A campaign progress widget: completed or mastered levels out of the pack ("3/24"), or the
// total, completing and mastering counting half each ("25.0%").

#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class Image;
}

class LevelPackProgress final : public Component {
 public:
  Ref<LabelUI> progressLabel;
  Ref<ui::Image> progressBar;
  bool isMasteredLevels = false;
  bool isTotal = false;

  void Start() override;
  void OnEnable() override;
  void Reflect(Visitor& v) override;

 private:
  void ApplyProgress();
  bool inited_ = false;
};

}  // namespace klonkaro
