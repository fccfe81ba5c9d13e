#pragma once
// Marks a body the play view keeps in frame (each fighter's); the live ones are listed for the
// framer.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class CameraTarget final : public Component {
 public:
  // Enabled targets of every world, in the order they were enabled.
  static const std::vector<CameraTarget*>& all() { return all_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<CameraTarget*> all_;
};

}  // namespace klonkaro
