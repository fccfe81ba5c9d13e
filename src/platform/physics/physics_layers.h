#pragma once
// Collision layers: every collider sits on one of 32 layers, and a process-wide matrix says which
// pairs of layers collide (all of them at start). Content sets a collider's `layer`; game set-up
// code sets the matrix. Worlds pick up a change of the matrix before their next step.

#include <cstdint>

namespace klonkaro {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  // The layers the game names; the others are free for content.
  static constexpr int Default = 0, Fighters = 1, Hands = 2, Scenery = 3, Triggers = 4;

  static bool Collides(int a, int b) { return Valid(a) && Valid(b) && (masks_[a] >> b & 1u) != 0; }
  // Symmetric; layers out of 0..31 are refused with an error line.
  static void SetCollides(int a, int b, bool collide);
  // The layers that `layer` collides with, one bit each.
  static uint32_t Mask(int layer) { return Valid(layer) ? masks_[layer] : 0; }
  // Back to "everything collides with everything".
  static void Reset();
  // Bumped by every change, so worlds know to refilter their pairs.
  static uint32_t version() { return version_; }

  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  static uint32_t masks_[kCount];
  static uint32_t version_;
};

}  // namespace klonkaro
