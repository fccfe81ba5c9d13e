#pragma once
// Shows its targets only in one orientation of the screen (portrait: taller than wide), following
// every change of the screen's size.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "session/session.h"

namespace klonkaro {

class RotationVisibilitySwitcher final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool isRotated = false;
  };

 public:
  static inline bool& isRotated = Session::Of<Kept>().isRotated;

  bool visibleIfVertical = false;
  bool visibleIfHorizontal = false;
  std::vector<Ref<GameObject>> targets;

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Apply();

  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace klonkaro
