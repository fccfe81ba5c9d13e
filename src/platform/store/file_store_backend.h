#pragma once
// Keeps the store's text in one file, replaced whole by each write (see AtomicFile), so a crash or
// a kill at any moment leaves the old file or the new one. A missing folder is created. A file set
// aside is renamed "<file>.corrupt-<UTC time>".
//
// Two copies of the game on one data folder would overwrite each other's progress: the first to
// open the file holds an advisory lock ("<file>.lock", flock) for its life, and any later one reads
// the file but never writes or moves it. Taking the lock clears the temporaries a killed copy left.

#include <string>

#include "platform/store/store_backend.h"

namespace klonkaro {

class FileStoreBackend final : public StoreBackend {
 public:
  explicit FileStoreBackend(std::string path);
  ~FileStoreBackend() override;
  FileStoreBackend(const FileStoreBackend&) = delete;
  FileStoreBackend& operator=(const FileStoreBackend&) = delete;

  StoreRead Read() override;
  StoreOutcome Write(std::string_view text) override;
  StoreOutcome SetAside() override;
  std::string Describe() const override { return path_; }
  std::string writeBlocked() const override;

 private:
  // Takes the lock unless held or lost to another copy; false only when another copy holds it.
  bool HoldLock();

  std::string path_;
  int lockFd_ = -1;
  bool lockedOut_ = false;
};

}  // namespace klonkaro
