#pragma once
// The live followers under each object of the world, kept from frame to frame while no follower
// comes or goes and no object changes parent (World::HierarchyVersion): walking each fighter's
// hierarchy, or taking this afresh every frame, was most of the autopilot's frame.

#include <cstdint>
#include <span>
#include <vector>

namespace klonkaro {

class Follower;
class GameObject;
class World;

class FollowersByAncestor {
 public:
  // The followers at or below `owner`, inactive ones too (a reader skips them), in no particular
  // order; valid until the next call.
  std::span<const Follower* const> Under(const World& world, const GameObject& owner);

 private:
  void Rebuild(const World& world);

  bool built_ = false;
  std::uint64_t version_ = 0;
  std::vector<const GameObject*> ancestors_;  // sorted, each beside its follower
  std::vector<const Follower*> followers_;
};

}  // namespace klonkaro
