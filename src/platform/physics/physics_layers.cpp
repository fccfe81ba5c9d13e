#include "platform/physics/physics_layers.h"

#include <string>

#include "platform/core/log.h"

namespace klonkaro {

uint32_t PhysicsLayers::masks_[kCount] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                          ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                          ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
uint32_t PhysicsLayers::version_ = 0;

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("physics layer out of range: " + std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
  ++version_;
}

void PhysicsLayers::Reset() {
  for (uint32_t& m : masks_) m = ~0u;
  ++version_;
}

}  // namespace klonkaro
