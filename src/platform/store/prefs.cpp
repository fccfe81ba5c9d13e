/*
 * Keeps one process-wide store in a function-local slot, which store() fills with an empty
 * in-memory one when nothing was installed before the first call.
 */
#include "platform/store/prefs.h"

#include <string>

namespace klonkaro {
namespace {

class MemoryBackend final : public StoreBackend {
 public:
  StoreRead Read() override {
    // Empty text reads as Missing, the default status, both before the first Write and after
    // SetAside.
    if (text_.empty()) return {};
    return {StoreRead::Status::Found, text_};
  }
  StoreOutcome Write(std::string_view text) override {
    text_ = std::string(text);
    return {true, {}};
  }
  StoreOutcome SetAside() override {
    text_.clear();
    return {true, "memory"};
  }
  std::string Describe() const override { return "memory"; }

 private:
  std::string text_;
};

std::unique_ptr<KeyValueStore>& Slot() {
  static std::unique_ptr<KeyValueStore> slot;
  return slot;
}

}  // namespace

KeyValueStore& Prefs::store() {
  if (!Slot()) UseMemory();
  return *Slot();
}

void Prefs::Install(std::unique_ptr<KeyValueStore> store) {
  // Save first: the assignment destroys the old store, and references from earlier store() calls
  // dangle after it.
  if (Slot()) Slot()->Save();
  Slot() = std::move(store);
}

void Prefs::UseMemory() {
  Slot() = std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>());
}

}  // namespace klonkaro
