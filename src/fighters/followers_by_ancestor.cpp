/*
 * Answers which followers sit under an object from two parallel arrays sorted by ancestor. Under
 * rebuilds them when the world's hierarchy version has changed, then finds the owner's run by
 * binary search; an owner without followers gets an empty span.
 */
#include "fighters/followers_by_ancestor.h"

#include <algorithm>
#include <utility>

#include "fighters/follower.h"
#include "platform/engine/world.h"

namespace klonkaro {

std::span<const Follower* const> FollowersByAncestor::Under(const World& world, const GameObject& owner) {
  const std::uint64_t version = world.HierarchyVersion<Follower>();
  if (!built_ || version != version_) {
    Rebuild(world);
    built_ = true;
    version_ = version;
  }
  const auto [first, last] = std::equal_range(ancestors_.begin(), ancestors_.end(), &owner);
  return {followers_.data() + (first - ancestors_.begin()), static_cast<std::size_t>(last - first)};
}

void FollowersByAncestor::Rebuild(const World& world) {
  std::vector<std::pair<const GameObject*, const Follower*>> entries;
  // One entry per level, starting with the follower's own object: a follower two levels below the
  // root yields three.
  for (const Follower* f : world.FindObjectsOfType<Follower>(true))
    for (const GameObject* go = &f->gameObject(); go; go = go->parent()) entries.emplace_back(go, f);
  // Sorting the pairs together keeps each follower at its ancestor's index once they are split
  // into two arrays.
  std::sort(entries.begin(), entries.end());
  ancestors_.clear();
  followers_.clear();
  for (const auto& [ancestor, follower] : entries) {
    ancestors_.push_back(ancestor);
    followers_.push_back(follower);
  }
}

}  // namespace klonkaro
