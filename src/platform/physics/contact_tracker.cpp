#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace klonkaro {

void ContactTracker::EndStep(std::vector<uint32_t>& begun) {
  // Not stable_sort: it may allocate. Payload order breaks ties, so the first report wins.
  std::sort(current_.begin(), current_.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.payload < b.payload;
  });
  size_t p = 0;
  uint64_t last = 0;
  bool any = false;
  for (const Entry& e : current_) {
    if (any && e.key == last) continue;
    any = true;
    last = e.key;
    while (p < previous_.size() && previous_[p] < e.key) ++p;
    if (p == previous_.size() || previous_[p] != e.key) begun.push_back(e.payload);
  }
  // This step's unique keys become the previous set.
  previous_.clear();
  for (const Entry& e : current_)
    if (previous_.empty() || previous_.back() != e.key) previous_.push_back(e.key);
  current_.clear();
}

void ContactTracker::Forget(uint32_t id) {
  std::erase_if(previous_, [id](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
  });
}

}  // namespace klonkaro
