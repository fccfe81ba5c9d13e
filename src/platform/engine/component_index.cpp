#include "platform/engine/component_index.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace klonkaro {

void ComponentIndex::Add(Component& c) {
  auto [it, added] = bucketOfType_.try_emplace(typeid(c), static_cast<int>(buckets_.size()));
  if (added) buckets_.emplace_back();
  Bucket& bucket = buckets_[it->second];
  c.indexBucket_ = it->second;
  c.indexSlot_ = static_cast<int>(bucket.members.size());
  c.indexOrder_ = nextOrder_++;
  bucket.members.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexBucket_ < 0) return;
  std::vector<Component*>& members = buckets_[c.indexBucket_].members;
  Component* last = members.back();
  members[c.indexSlot_] = last;
  last->indexSlot_ = c.indexSlot_;
  members.pop_back();
  c.indexBucket_ = c.indexSlot_ = -1;
}

const std::vector<int>& ComponentIndex::BucketsOf(std::type_index asked, Test is) const {
  Query& q = queries_[asked];
  auto decide = [&](int b, std::vector<int>& undecided) {
    const std::vector<Component*>& members = buckets_[b].members;
    if (members.empty())
      undecided.push_back(b);
    else if (is(*members.front()))
      q.passing.push_back(b);
  };
  if (!q.undecided.empty()) {
    std::vector<int> still;
    for (int b : q.undecided) decide(b, still);
    q.undecided = std::move(still);
  }
  for (; q.bucketsSeen < buckets_.size(); ++q.bucketsSeen)
    decide(static_cast<int>(q.bucketsSeen), q.undecided);
  return q.passing;
}

bool ComponentIndex::Visible(const Component& c, bool includeInactive) {
  return includeInactive || c.gameObject().activeInHierarchy();
}

bool ComponentIndex::Before(const Component& a, const Component& b) {
  const int ra = a.gameObject().registryIndex_, rb = b.gameObject().registryIndex_;
  return ra != rb ? ra < rb : a.indexOrder_ < b.indexOrder_;
}

}  // namespace klonkaro
