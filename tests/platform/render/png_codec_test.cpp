#include "platform/render/png_codec.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

class PngCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "klonkaro-png-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> FilesIn() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Image Picture(int size) const {
    Image image(size, size);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7919 % 251);
    return image;
  }

  std::string dir_;
};

TEST_F(PngCodecTest, SavesWholeAndReadsBack) {
  const std::string path = dir_ + "/shot.png";
  ASSERT_TRUE(PngCodec::Save(path, Picture(4)));
  ASSERT_TRUE(PngCodec::Save(path, Picture(8)));  // replaces the first
  std::optional<Image> read = PngCodec::Load(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pixels, Picture(8).pixels);
  EXPECT_EQ(FilesIn(), std::vector<std::string>{"shot.png"});  // no temporary left behind
}

// A file that cannot be written is reported, and whatever was there before stays as it was.
TEST_F(PngCodecTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  const std::string kept = dir_ + "/kept.png";
  ASSERT_TRUE(PngCodec::Save(kept, Picture(2)));
  const std::string before = [&] {
    std::ifstream in(kept, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  LogCapture log;
  const std::string cases[] = {
      dir_ + "/no/such/folder/shot.png",
      "/dev/full",                          // a device: written to, it would say the disk is full
      dir_ + std::string("/cut\0.png", 9),  // a NUL byte would cut the name to "cut"
      dir_,                                 // a folder
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(PngCodec::Save(path, Picture(8)));
  }
  size_t failures = std::size(cases);
#ifndef __EMSCRIPTEN__  // the browser's file system has no size limit to reach
  // A full disk: the file-size limit makes writes past it fail as a full disk does.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit tight = old;
  tight.rlim_cur = 64;
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool saved = PngCodec::Save(kept, Picture(64));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  ++failures;
#endif

  EXPECT_EQ(log.lines().size(), failures);
  struct stat info;
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  EXPECT_EQ(FilesIn(), std::vector<std::string>{"kept.png"});
}

}  // namespace
}  // namespace klonkaro
