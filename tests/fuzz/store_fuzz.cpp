// Saved-progress text: whatever it holds, opening keeps what it can read, and what it kept saves
// and reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

class MemoryBackend final : public klonkaro::StoreBackend {
 public:
  explicit MemoryBackend(std::string text, bool found) : text_(std::move(text)), found_(found) {}
  klonkaro::StoreRead Read() override {
    if (!found_) return {};
    return {klonkaro::StoreRead::Status::Found, text_};
  }
  klonkaro::StoreOutcome Write(std::string_view text) override {
    text_ = std::string(text);
    found_ = true;
    return {true, {}};
  }
  klonkaro::StoreOutcome SetAside() override {
    found_ = false;
    return {true, "aside"};
  }
  std::string Describe() const override { return "memory"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool found_;
};

// Floats by their bits, so NaN equals itself.
bool SameValues(const klonkaro::KeyValueStore& a, const klonkaro::KeyValueStore& b) {
  if (a.values().size() != b.values().size()) return false;
  for (auto ia = a.values().begin(), ib = b.values().begin(); ia != a.values().end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    const auto* fa = std::get_if<float>(&ia->second);
    const auto* fb = std::get_if<float>(&ib->second);
    if (fa ? std::memcmp(fa, fb, sizeof(float)) != 0 : ia->second != ib->second) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static klonkaro::LogCapture quiet;  // the unusable texts' error lines
  klonkaro::KeyValueStore opened(
      std::make_unique<MemoryBackend>(std::string(reinterpret_cast<const char*>(data), size), true));
  quiet.Take();
  opened.SetString("fuzz", "saved");  // something to save even when nothing was kept
  auto backend = std::make_unique<MemoryBackend>(std::string(), false);
  MemoryBackend& written = *backend;
  klonkaro::KeyValueStore saver(std::move(backend));
  for (const auto& [key, value] : opened.values()) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) saver.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) saver.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) saver.SetString(key, *s);
  }
  if (!saver.Save()) std::abort();
  klonkaro::KeyValueStore reread(std::make_unique<MemoryBackend>(written.text(), true));
  // What was saved reads back without a complaint and with every value as it was.
  if (!quiet.Take().empty() || !SameValues(opened, reread)) std::abort();
  return 0;
}
