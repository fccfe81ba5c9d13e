/*
 * Keeps live components in one list per class, with each component remembering its own slot. Add
 * and Remove do constant work on the list and only mark it when its order breaks; Order repairs it
 * later, when a find needs it.
 */
#include "platform/engine/component_index.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace klonkaro {

void ComponentIndex::Add(Component& c) {
  const std::size_t id = static_cast<std::size_t>(c.typeId_);
  if (id >= byClass_.size()) byClass_.resize(id + 1);
  Members& members = byClass_[id];
  c.indexSlot_ = static_cast<int>(members.list.size());
  // Breaks ties between components of the same object, in the order they were added.
  c.indexOrder_ = nextOrder_++;
  // A component on an object older than the last one's comes out of order.
  if (!members.list.empty() && !Before(*members.list.back(), c)) members.ordered = false;
  members.list.push_back(&c);
  ++members.changes;
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexSlot_ < 0) return;
  Members& members = byClass_[static_cast<std::size_t>(c.typeId_)];
  Component* last = members.list.back();
  // The last entry fills the gap, so nothing else shifts: removing A from [A, B, C] leaves [C, B],
  // marked out of order. Removing the last entry keeps the order.
  if (last != &c) {
    members.list[static_cast<std::size_t>(c.indexSlot_)] = last;
    last->indexSlot_ = c.indexSlot_;
    members.ordered = false;
  }
  members.list.pop_back();
  c.indexSlot_ = -1;
  ++members.changes;
}

void ComponentIndex::Order(Members& members) {
  std::sort(members.list.begin(), members.list.end(),
            [](const Component* a, const Component* b) { return Before(*a, *b); });
  // Slots must match the sorted list, or a later Remove would overwrite another component's entry.
  for (std::size_t slot = 0; slot < members.list.size(); ++slot)
    members.list[slot]->indexSlot_ = static_cast<int>(slot);
  members.ordered = true;
}

bool ComponentIndex::Visible(const Component& c, bool includeInactive) {
  return includeInactive || c.gameObject().activeInHierarchy();
}

bool ComponentIndex::Before(const Component& a, const Component& b) {
  const int ra = a.gameObject().registryIndex_, rb = b.gameObject().registryIndex_;
  return ra != rb ? ra < rb : a.indexOrder_ < b.indexOrder_;
}

}  // namespace klonkaro
