/*
 * Writes the new bytes to a freshly created sibling file, flushes and closes it, renames it over
 * the target and then flushes the folder. The first step that fails stops the sequence, and its
 * message goes back to the caller. RemoveLeftovers finds abandoned temporaries by the same mark
 * that TemporaryName puts in their names, so both must keep using one pattern.
 */
#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace klonkaro {
namespace {

std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop drops what was accepted and offers the
    // rest; a call interrupted by a signal (EINTR) is simply repeated.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // For "save.json" in process 123 the first name is "save.json.tmp-123-0"; the atomic counter
  // keeps threads of one process apart.
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

std::string AtomicFile::FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void AtomicFile::RemoveLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string prefix = fs::path(path).filename().string() + std::string(kTemporaryMark);
  std::error_code error, unreadable;
  for (fs::directory_iterator it(FolderOf(path), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The separate error code lets the scan go on past an entry whose type cannot be read, while
    // `error` ends the loop.
    if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(unreadable))
      ::unlink(it->path().c_str());
  }
}

// Some file systems cannot flush a folder (EINVAL); the file itself is flushed already there.
bool AtomicFile::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    error = "not a usable file name";
    return false;
  }
  // A rename would put a plain file in place of a device, a pipe or a folder.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = path + " is not a regular file";
    return false;
  }
  const std::string temporary = TemporaryName(path);
  // O_EXCL makes the open fail if the name already exists, so another file is never overwritten.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create " + temporary);
    return false;
  }
  std::string failure;
  if (!WriteAll(fd, bytes)) failure = ErrnoText("cannot write " + temporary);
  if (failure.empty() && ::fsync(fd) != 0) failure = ErrnoText("cannot flush " + temporary);
  // The descriptor is closed even after a failed write or flush, but an earlier failure keeps its
  // message.
  if (::close(fd) != 0 && failure.empty()) failure = ErrnoText("cannot close " + temporary);
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
    failure = ErrnoText("cannot rename " + temporary + " to " + path);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    error = failure;
    return false;
  }
  if (!SyncFolder(FolderOf(path))) {
    error = ErrnoText("cannot flush the folder of " + path);
    return false;
  }
  return true;
}

}  // namespace klonkaro
