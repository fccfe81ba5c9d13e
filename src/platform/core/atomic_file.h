#pragma once
// Replaces a file's bytes in one step: they go to a temporary file beside it, named by the process
// and a counter so no other writer shares it, are flushed to disk, and the temporary is renamed over
// the file; the folder is flushed last. Whatever happens meanwhile, a reader finds the old bytes or
// the new ones, never a part. A writer killed mid-write leaves its temporary behind: the file's
// only writer clears them with RemoveLeftovers.

#include <string>
#include <string_view>

namespace klonkaro {

class AtomicFile {
 public:
  // False with the reason in `error` when any step failed; the file is then as it was. Only a
  // regular file (or none) is replaced, and a name holding a NUL byte is refused.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
  // Deletes the temporaries that writes of `path` left behind. Only for a caller that knows no other
  // writer of `path` is at work (one holding the file's lock), as one may be writing its own now.
  static void RemoveLeftovers(const std::string& path);
  // Flushes a folder's entries to disk (after a rename in it).
  static bool SyncFolder(const std::string& folder);
  // The folder part of a path: "." for a bare name.
  static std::string FolderOf(const std::string& path);
};

}  // namespace klonkaro
