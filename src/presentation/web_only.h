#pragma once
// Keeps its object only in the browser. With isNotMobileOnly it is hidden there too, unless
// isMobileOnly is also set and the browser runs on a phone or tablet.

#include "platform/engine/component.h"

namespace klonkaro {

class WebOnly final : public Component {
 public:
  bool isMobileOnly = false;
  bool isNotMobileOnly = false;

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro
