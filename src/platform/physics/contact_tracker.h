#pragma once
// Tells which touching pairs began touching this step. Each step the caller reports every pair
// that touches (any order, repeats allowed), then collects those that did not touch in the step
// before. Pairs are keyed by two ids that are never reused, so a new object at an old address
// cannot inherit a stale contact. Storage is reused: no allocation once the sets have grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klonkaro {

class ContactTracker {
 public:
  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
  }

  // `payload` comes back from EndStep for a pair that began; of repeats, the smallest wins, so
  // report increasing indices to get the first.
  void Touch(uint64_t key, uint32_t payload) { current_.push_back({key, payload}); }
  // Appends the payloads of the pairs that began, in key order, and starts the next step.
  void EndStep(std::vector<uint32_t>& begun);
  // Drops every pair with this id, so that touching again counts as a new begin.
  void Forget(uint32_t id);
  size_t touchingCount() const { return previous_.size(); }

 private:
  struct Entry {
    uint64_t key;
    uint32_t payload;
  };
  std::vector<Entry> current_;
  std::vector<uint64_t> previous_;  // sorted, unique
};

}  // namespace klonkaro
