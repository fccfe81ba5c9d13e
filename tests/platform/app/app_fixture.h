/*
 * Headless fills in options for the small test scene, RunScript feeds script text to an app built
 * from them, and Answers turns the printed lines into JSON values. A ScratchDir must outlive every
 * app that uses its path, since its destructor deletes the folder.
 */
#pragma once
// Shared by the app's tests: a scratch data folder and the headless entry run on a script.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/app.h"

namespace klonkaro::testing {

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the final name over the X characters, so it needs a string it can change.
    std::string pattern = (std::filesystem::temp_directory_path() / "klonkaro-app-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder while the other one still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline AppOptions Headless(const std::string& dataDir, const std::string& scene = "Tiny") {
  AppOptions o;
  o.headless = true;
  o.assets = KLONKARO_TEST_DATA "/app";
  o.scene = scene;
  o.dataDir = dataDir;
  o.seed = 1;
  return o;
}

// Every answer line of the run, parsed.
inline std::vector<nlohmann::json> Answers(const std::string& text) {
  // An empty or malformed line makes parse throw, so output other than JSON fails the test.
  std::vector<nlohmann::json> answers;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) answers.push_back(nlohmann::json::parse(line));
  return answers;
}

inline std::vector<nlohmann::json> RunScript(const AppOptions& options, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  App app(options);
  EXPECT_EQ(app.RunHeadless(&in, out), 0);
  return Answers(out.str());
}

}  // namespace klonkaro::testing
