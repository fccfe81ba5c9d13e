#include "platform/store/file_store_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace klonkaro {
namespace {

std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename only becomes durable once the folder's entry is on disk. Some file systems cannot
// flush a folder (EINVAL); the file itself is flushed already there.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

FileStoreBackend::FileStoreBackend(std::string path) : path_(std::move(path)) {}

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
      if (errno == EINTR) continue;
      result = {StoreRead::Status::Failed, ErrnoText("cannot read " + path_)};
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

StoreOutcome FileStoreBackend::Write(std::string_view text) {
  const std::string temporary = path_ + ".tmp";
  const auto create = [&] {
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  };
  int fd = create();
  if (fd < 0 && errno == ENOENT) {
    // A data folder named on the command line may not exist yet.
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(path_), ignored);
    fd = create();
  }
  if (fd < 0) return {false, ErrnoText("cannot create " + temporary)};
  std::string failure;
  if (!WriteAll(fd, text)) failure = ErrnoText("cannot write " + temporary);
  if (failure.empty() && ::fsync(fd) != 0) failure = ErrnoText("cannot flush " + temporary);
  if (::close(fd) != 0 && failure.empty()) failure = ErrnoText("cannot close " + temporary);
  if (failure.empty() && ::rename(temporary.c_str(), path_.c_str()) != 0)
    failure = ErrnoText("cannot rename " + temporary + " to " + path_);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return {false, failure};
  }
  if (!SyncFolder(FolderOf(path_))) return {false, ErrnoText("cannot flush the folder of " + path_)};
  return {true, {}};
}

StoreOutcome FileStoreBackend::SetAside() {
  const std::string base = path_ + SetAsideSuffix();
  std::string target = base;
  for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) != 0)
    return {false, ErrnoText("cannot rename " + path_ + " to " + target)};
  SyncFolder(FolderOf(path_));
  return {true, target};
}

}  // namespace klonkaro
