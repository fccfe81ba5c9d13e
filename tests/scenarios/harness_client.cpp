/*
 * Plays a whole script through the program in one go: the commands go into a file, a shell runs
 * the program on it to the end, and its output is read back into a HarnessRun. Script, answers and
 * errors all land in the data folder, so that folder must exist beforehand, and a second run in it
 * overwrites them.
 */
#include "scenarios/harness_client.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace klonkaro::testing {
// The program sits at the top of the build folder, the tests one folder down.
std::string ProgramPath() {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // Two parents up from the test binary: build/tests/x leads to build/klonkaro.
  return (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path().parent_path() /
          "klonkaro")
      .string();
}

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "klonkaro-scenario-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

HarnessRun RunHarness(const std::vector<nlohmann::json>& commands, const std::string& dataDir,
                      const std::string& extraArgs) {
  HarnessRun run;
  std::string script = dataDir + "/script.jsonl", out = dataDir + "/answers.jsonl", err = dataDir + "/stderr";
  {
    // The block's end closes the stream, so the script is complete before the program reads it.
    std::ofstream s(script);
    for (auto& c : commands) s << c.dump() << "\n";
    s << R"({"cmd":"quit"})"
      << "\n";
  }
  // extraArgs stays unquoted so that the shell splits it into separate options.
  std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(ProgramPath()) +
                        " --headless --script " + Quote(script) + " --data-dir " + Quote(dataDir) + " " +
                        extraArgs + " > " + Quote(out) + " 2> " + Quote(err) + " < /dev/null";
  int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream answers(out);
  for (std::string line; std::getline(answers, line);) {
    // With exceptions off, a line that is not JSON becomes a discarded value instead of a throw.
    if (!line.empty()) run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  std::ifstream e(err);
  std::stringstream es;
  es << e.rdbuf();
  run.errors = es.str();
  return run;
}

}  // namespace klonkaro::testing
