#pragma once
// Runs the built game headless with a script of harness commands and returns its answers, one
// JSON object per command, for whole-game scenario tests on the real content.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace klonkaro::testing {

struct HarnessRun {
  int exitCode = -1;
  std::vector<nlohmann::json> answers;
  std::string errors;  // standard error
};

// The built game: the klonkaro program at the top of the build folder.
std::string ProgramPath();

// `commands` are JSON objects; "quit" is appended. `dataDir` keeps the saved progress of the run.
HarnessRun RunHarness(const std::vector<nlohmann::json>& commands, const std::string& dataDir,
                      const std::string& extraArgs = "");

// A fresh, empty folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace klonkaro::testing
