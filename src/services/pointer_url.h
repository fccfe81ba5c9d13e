#pragma once
// Opens its link when pressed with the primary button (or a finger); the platform refuses any link
// that is not a web address (see OperatingSystem::OpenURL).

#include <string>

#include "platform/engine/component.h"

namespace klonkaro {

class PointerURL final : public Component {
 public:
  std::string url;

  void Reflect(Visitor& v) override;
  void OnPointerDown(const PointerEventData& data) override;
};

}  // namespace klonkaro
