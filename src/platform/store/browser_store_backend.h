#pragma once
// Keeps the store's text in the browser's local storage under one key. A write puts the text under
// "<key>.new" first, then under the key, then drops "<key>.new"; a read falls back to "<key>.new"
// when the key is missing, so an interrupted first save is not lost. A text set aside moves to
// "<key>.corrupt-<UTC time>".
#ifdef __EMSCRIPTEN__

#include <string>

#include "platform/store/store_backend.h"

namespace klonkaro {

class BrowserStoreBackend final : public StoreBackend {
 public:
  explicit BrowserStoreBackend(std::string key);

  StoreRead Read() override;
  StoreOutcome Write(std::string_view text) override;
  StoreOutcome SetAside() override;
  std::string Describe() const override { return "local storage \"" + key_ + "\""; }

 private:
  std::string key_;
};

}  // namespace klonkaro

#endif  // __EMSCRIPTEN__
