/*
 * Checks the text of an analytics event and how events gather in a file. The static Line is
 * compared with exact strings, while the file test logs numbered events and parses both the
 * current file and the rotated one.
 */
#include "platform/services/analytics/json_lines_analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__  // the file is read only where there is one
std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}
#endif

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = fs::path(::testing::TempDir()) / ("analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(JsonLinesAnalyticsTest, EachEventIsOneLineWithNameParametersAndUtcTime) {
  EXPECT_EQ(JsonLinesAnalytics::Line("play_hub", 1'798'020'000),
            R"({"name":"play_hub","parameters":{},"time":"2026-12-23T10:00:00Z"})");
  EXPECT_EQ(
      JsonLinesAnalytics::Line("say \"hi\"\n\xFF", 0),
      "{\"name\":\"say \\\"hi\\\"\\n\xEF\xBF\xBD\",\"parameters\":{},\"time\":\"1970-01-01T00:00:00Z\"}")
      << "quotes and line ends escaped, a broken byte replaced";
}

#ifndef __EMSCRIPTEN__  // a browser writes the lines to its console
TEST_F(JsonLinesAnalyticsTest, AppendsToAFileInAFolderItMakesAndRotatesAtTheLimit) {
  const fs::path file = folder / "data" / "analytics.jsonl";
  // One more byte for the line end. Names of two characters and a time of fixed length make the
  // lines equally long, so the limit holds exactly three.
  const size_t lineBytes = JsonLinesAnalytics::Line("e0", 0).size() + 1;
  JsonLinesAnalytics analytics(file.string(), 3 * lineBytes);
  for (int i = 0; i < 5; ++i) analytics.LogEvent("e" + std::to_string(i));
  // Read while the logger is still alive, so events must reach the file without waiting for its
  // destructor. The first three fill it, and e3 starts a new one.
  std::vector<nlohmann::json> older = Lines(file.string() + ".1"), newer = Lines(file);
  ASSERT_EQ(older.size(), 3u);
  ASSERT_EQ(newer.size(), 2u);
  EXPECT_EQ(older[0]["name"], "e0");
  EXPECT_EQ(newer[1]["name"], "e4");
  for (int i = 5; i < 9; ++i) analytics.LogEvent("e" + std::to_string(i));
  // e5 fills the second file and e6 rotates it, so e3 to e5 replace e0 to e2.
  EXPECT_EQ(Lines(file.string() + ".1")[0]["name"], "e3") << "the oldest file goes";
  EXPECT_LE(fs::file_size(file), 3 * lineBytes);
}
#endif

}  // namespace
}  // namespace klonkaro
