/*
 * Writes a file into a fresh temporary folder and expects the same bytes back, then expects
 * nullopt for a missing file and for the folder itself.
 */
#include "platform/core/file_bytes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace klonkaro {
namespace {

TEST(FileBytesTest, ReadsEveryByteAndNothingFromAMissingFileOrAFolder) {
  // mkdtemp writes the generated name over the X characters, so the pattern has to be a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / "klonkaro-bytes-XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data());
  // Longer than one read's buffer, with NUL bytes and line ends kept as they are.
  std::string bytes(40000, 'x');
  bytes[3] = '\0';
  bytes[39999] = '\n';
  bytes.replace(100, 2, "\r\n");
  const std::string path = dir + "/data.bin";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  // Closing flushes the buffered bytes; reading earlier could find the file short.
  ASSERT_EQ(std::fclose(file), 0);

  EXPECT_EQ(ReadFileBytes(path), bytes);
  EXPECT_EQ(ReadFileBytes(dir + "/missing.bin"), std::nullopt);
  // On Linux fopen can open a folder for reading, so a successful open does not prove there is a
  // file.
  EXPECT_EQ(ReadFileBytes(dir), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace klonkaro
