/*
 * Stores one text in a file on a POSIX system and guards it with a lock on a file beside it. The
 * constructor tries for the lock, and Write and SetAside go through HoldLock again before they
 * touch anything, while Read works without it. The descriptor in lockFd_ stands for the held lock,
 * and lockedOut_ remembers that another copy has it.
 */
#include "platform/store/file_store_backend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/core/atomic_file.h"

namespace klonkaro {
namespace {

// Reads errno, so it has to run before another call can replace it.
std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// lstat does not follow links, so even a dangling link counts as a taken name.
bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

FileStoreBackend::FileStoreBackend(std::string path) : path_(std::move(path)) {
  HoldLock();
}

FileStoreBackend::~FileStoreBackend() {
  // Closing the descriptor releases the flock; the lock file itself stays on disk.
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool FileStoreBackend::HoldLock() {
  if (lockFd_ >= 0) return true;
  // Being refused is final for this object: the lock is not tried again, even if the other copy
  // exits.
  if (lockedOut_) return false;
  // A data folder named on the command line may not exist yet.
  std::error_code ignored;
  std::filesystem::create_directories(AtomicFile::FolderOf(path_), ignored);
  // Without a lock file (a read-only folder, a file in the folder's place) writes fail on their own.
  const int fd = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // True here means "not held by another copy", not "locked". lockFd_ stays -1, so the next call
  // tries again.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    // Done just after winning the lock, since before that the temporaries could belong to a copy
    // that is still running.
    AtomicFile::RemoveLeftovers(path_);
    return true;
  }
  // Taken from errno before close can change it. Other flock errors do not count as another copy.
  lockedOut_ = errno == EWOULDBLOCK;
  ::close(fd);
  return !lockedOut_;
}

std::string FileStoreBackend::writeBlocked() const {
  return lockedOut_ ? "another copy of the game holds " + path_ + ".lock" : std::string();
}

StoreRead FileStoreBackend::Read() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a part of the folder path is a file, so nothing can be stored there yet either.
    if (errno == ENOENT || errno == ENOTDIR) return {StoreRead::Status::Missing, {}};
    return {StoreRead::Status::Failed, ErrnoText("cannot open " + path_)};
  }
  StoreRead result{StoreRead::Status::Found, {}};
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came; try again.
      if (errno == EINTR) continue;
      // Replaces the whole result, so a partly read text is not returned as found.
      result = {StoreRead::Status::Failed, ErrnoText("cannot read " + path_)};
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

StoreOutcome FileStoreBackend::Write(std::string_view text) {
  if (!HoldLock()) return {false, writeBlocked()};
  std::string error;
  if (!AtomicFile::Write(path_, text, error)) return {false, error};
  return {true, {}};
}

StoreOutcome FileStoreBackend::SetAside() {
  if (!HoldLock()) return {false, writeBlocked()};
  const std::string base = path_ + SetAsideSuffix();
  std::string target = base;
  // rename would silently replace an existing file, so a free name is sought: the base, then
  // base-1, base-2 and so on.
  for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) != 0)
    return {false, ErrnoText("cannot rename " + path_ + " to " + target)};
  // A rename changes the folder's entries, not the file's contents, so it is the folder that is
  // synced.
  AtomicFile::SyncFolder(AtomicFile::FolderOf(path_));
  return {true, target};
}

}  // namespace klonkaro
