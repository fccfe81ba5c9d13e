#pragma once
// Keeps the store's text in the browser's local storage under one key. A write puts the text under
// "<key>.new" first, then under the key, then drops "<key>.new"; a read falls back to "<key>.new"
// when the key is missing, so an interrupted first save is not lost. A text set aside moves to
// "<key>.corrupt-<UTC time>".
//
// Tabs of the game share local storage, and the last to save would wipe what the others saved:
// the first tab to open the key holds a Web Lock on it for its life, and a later one reads the
// text but never writes or moves it. The lock's answer comes a moment after opening (waiting a
// little for a tab that is going away, as a reload's old page does); a write meanwhile fails and
// is retried at the next save. Without Web Locks (old browsers, node) every tab writes.
#ifdef __EMSCRIPTEN__

#include <string>

#include "platform/store/store_backend.h"

namespace klonkaro {

class BrowserStoreBackend final : public StoreBackend {
 public:
  explicit BrowserStoreBackend(std::string key);
  ~BrowserStoreBackend() override;
  BrowserStoreBackend(const BrowserStoreBackend&) = delete;
  BrowserStoreBackend& operator=(const BrowserStoreBackend&) = delete;

  StoreRead Read() override;
  StoreOutcome Write(std::string_view text) override;
  StoreOutcome SetAside() override;
  std::string Describe() const override { return "local storage \"" + key_ + "\""; }
  std::string writeBlocked() const override;

 private:
  std::string key_;
};

}  // namespace klonkaro

#endif  // __EMSCRIPTEN__
