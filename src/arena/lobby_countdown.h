#pragma once
// The lobby's count-down on screen: its timer shown with the seconds left while one runs.

#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;
class LobbyStage;

class LobbyCountdown final : public Component {
 public:
  Ref<GameObject> timer;
  Ref<LabelUI> label;
  Ref<LobbyStage> lobby;  // the scene's, found when first started

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace klonkaro
