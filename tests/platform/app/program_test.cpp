// The built program run as a child process: exit codes and what it writes on standard error.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_fixture.h"

namespace klonkaro {
namespace {

using testing::ScratchDir;

// The program sits at the top of the build folder, the tests one folder down.
std::string ProgramPath() {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  return (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path().parent_path() /
          "klonkaro")
      .string();
}

struct Outcome {
  int code = -1;
  std::string err, out;
};

Outcome RunProgram(const std::string& environment, const std::string& args, const ScratchDir& dir) {
  std::string program = ProgramPath();
  EXPECT_TRUE(std::filesystem::exists(program)) << program << " is missing: build the klonkaro target";
  std::string errFile = dir.path() + "/stderr", outFile = dir.path() + "/stdout";
  std::string command =
      environment + " '" + program + "' " + args + " > '" + outFile + "' 2> '" + errFile + "' < /dev/null";
  int status = std::system(command.c_str());
  Outcome o;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile), s(outFile);
  std::stringstream es, os;
  es << e.rdbuf();
  os << s.rdbuf();
  o.err = es.str();
  o.out = os.str();
  return o;
}

size_t Lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Bad content stops the program with exit code 2 and one line naming the file, the object path
// and the field, whichever of them the fault has.
TEST(ProgramTest, BadContentExitsWithOneLineNamingWhere) {
  struct Case {
    const char* folder;
    std::vector<const char*> parts;
  };
  const Case cases[] = {
      {"bad_json", {"scenes/Game.json", "line 1, column"}},
      {"unknown_component",
       {"scenes/Game.json", "object \"Root/Child\"", "unknown component \"NoSuchThing\""}},
      {"missing_reference",
       {"scenes/Game.json", "object \"Menu/Play\"", "field \"Button.targetGraphic\"", "#/Menu/Nothing"}},
      {"wrong_field_type",
       {"scenes/Game.json", "object \"Root/Eye\"", "field \"Camera.orthographicSize\"", "expected a number"}},
      {"number_overflow",
       {"scenes/Game.json", "object \"Root/Eye\"", "field \"Camera.orthographicSize\"",
        "number out of range"}},
  };
  // In a window too: an always-present sound driver keeps the audio libraries quiet, and the GL
  // driver's own leaks (not ours) stay out of a sanitized build's exit code.
  const std::pair<const char*, const char*> modes[] = {
      {"", "--headless"},
      {"ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", ""}};
  for (const Case& c : cases) {
    for (auto& [environment, mode] : modes) {
      SCOPED_TRACE(std::string(c.folder) + " " + mode);
      ScratchDir dir;
      Outcome o = RunProgram(environment,
                             std::string(mode) + " --frames 1 --data-dir '" + dir.path() + "' --assets '" +
                                 KLONKARO_TEST_DATA + "/bad/" + c.folder + "'",
                             dir);
      EXPECT_EQ(o.code, 2);
      EXPECT_EQ(Lines(o.err), 1u) << o.err;
      for (const char* part : c.parts) EXPECT_NE(o.err.find(part), std::string::npos) << o.err;
      EXPECT_EQ(o.out, "");
    }
  }
}

// Nothing to play is an error naming it, never a silent empty game.
TEST(ProgramTest, MissingContentOrAWrongNameStopsTheStart) {
  ScratchDir dir;
  struct Case {
    std::string args;
    int code;
    const char* error;
  };
  const std::string data = " --data-dir '" + dir.path() + "/data'";
  const Case cases[] = {
      {"--assets '" + dir.path() + "/nowhere'", 2, "no assets folder"},
      {"--assets '" KLONKARO_TEST_DATA "/app' --scene NoSuchScene", 2, "scenes/NoSuchScene.json: missing"},
      {"--assets '" KLONKARO_TEST_DATA "/app' --scene ../templates/Player", 64, "--scene needs a scene name"},
      {"--assets '" KLONKARO_TEST_DATA "/app' --scene Tiny --script '" + dir.path() + "'", 1,
       "cannot read the script"},
      {"--assets '" KLONKARO_TEST_DATA "/app' --scene Tiny --script '" + dir.path() + "/none'", 1,
       "cannot read the script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome o = RunProgram("", "--headless --frames 1 " + c.args + data, dir);
    EXPECT_EQ(o.code, c.code);
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

TEST(ProgramTest, HeadlessScriptAnswersEachLine) {
  ScratchDir dir;
  std::ofstream(dir.path() + "/script") << "{\"cmd\":\"frames\",\"n\":2}\nnonsense\n"
                                           "{\"cmd\":\"autopilot\",\"on\":true}\n{\"cmd\":\"quit\"}\n";
  Outcome o = RunProgram("",
                         "--headless --script '" + dir.path() + "/script' --data-dir '" + dir.path() +
                             "' --assets '" KLONKARO_TEST_DATA "/app' --scene Tiny",
                         dir);
  EXPECT_EQ(o.code, 0) << o.err;
  auto answers = testing::Answers(o.out);
  ASSERT_EQ(answers.size(), 4u) << o.out;
  EXPECT_EQ(answers[0]["frame"], 2);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2]["ok"], true) << "the program installs the game's autopilot";
  EXPECT_EQ(answers[3]["ok"], true);
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndPointsToHeadless) {
  ScratchDir dir;
  // A runtime folder keeps the display libraries' own complaints about a missing one quiet.
  Outcome o =
      RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + dir.path() + "'",
                 "--frames 1 --data-dir '" + dir.path() + "' --assets '" KLONKARO_TEST_DATA "/app'", dir);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(Lines(o.err), 1u) << o.err;
  EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST(ProgramTest, AWrongCommandLineIsAUsageError) {
  ScratchDir dir;
  Outcome o = RunProgram("", "--headless --frames many", dir);
  EXPECT_EQ(o.code, 64);
  EXPECT_NE(o.err.find("--frames needs a whole number"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace klonkaro
