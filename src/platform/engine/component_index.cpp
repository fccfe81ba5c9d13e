#include "platform/engine/component_index.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace klonkaro {

void ComponentIndex::Add(Component& c) {
  const std::size_t id = static_cast<std::size_t>(c.typeId_);
  if (id >= byClass_.size()) byClass_.resize(id + 1);
  c.indexSlot_ = static_cast<int>(byClass_[id].size());
  c.indexOrder_ = nextOrder_++;
  byClass_[id].push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexSlot_ < 0) return;
  std::vector<Component*>& members = byClass_[static_cast<std::size_t>(c.typeId_)];
  Component* last = members.back();
  members[static_cast<std::size_t>(c.indexSlot_)] = last;
  last->indexSlot_ = c.indexSlot_;
  members.pop_back();
  c.indexSlot_ = -1;
}

bool ComponentIndex::Visible(const Component& c, bool includeInactive) {
  return includeInactive || c.gameObject().activeInHierarchy();
}

bool ComponentIndex::Before(const Component& a, const Component& b) {
  const int ra = a.gameObject().registryIndex_, rb = b.gameObject().registryIndex_;
  return ra != rb ? ra < rb : a.indexOrder_ < b.indexOrder_;
}

}  // namespace klonkaro
