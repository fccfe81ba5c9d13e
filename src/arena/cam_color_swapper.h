#pragma once
// The lobby's negative background: the camera's background and a backdrop sprite take the
// negative colour while the lobby setting asks for it, and their own colour again when it does not.

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

class Camera;
class SpriteRenderer;

class CamColorSwapper final : public Component {
 public:
  Color negativeColor = Color::white();
  Ref<Camera> cam;             // optional
  Ref<SpriteRenderer> sprite;  // optional

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Apply(Color color);

  Color defaultColor_ = Color::white();
  bool isNegative_ = false;
};

}  // namespace klonkaro
