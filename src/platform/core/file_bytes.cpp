/*
 * Reads the file in 16 KB chunks; the unique_ptr closes an opened handle on every return.
 */
#include "platform/core/file_bytes.h"

#include <cstdio>
#include <memory>

namespace klonkaro {

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
  // fread returns 0 at end of file and on failure alike, so ferror has to tell them apart.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace klonkaro
