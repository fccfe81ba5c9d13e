#pragma once
// Shows the build's version on a label: "VERSION 0.1.0".

#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Text;
}

class GameVersionUI final : public Component {
 public:
  Ref<ui::Text> versionLabel;

  void Start() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
