#pragma once
// Keeps the store's text in one file. A write goes to "<file>.tmp" in the same folder, is flushed to
// disk, renamed over the file and the folder is flushed too, so a crash or a kill at any moment
// leaves the old file or the new one. A missing folder is created at the first write. A file set
// aside is renamed "<file>.corrupt-<UTC time>".

#include <string>

#include "platform/store/store_backend.h"

namespace klonkaro {

class FileStoreBackend final : public StoreBackend {
 public:
  explicit FileStoreBackend(std::string path);

  StoreRead Read() override;
  StoreOutcome Write(std::string_view text) override;
  StoreOutcome SetAside() override;
  std::string Describe() const override { return path_; }

 private:
  std::string path_;
};

}  // namespace klonkaro
