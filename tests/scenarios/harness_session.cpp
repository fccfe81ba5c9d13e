/*
 * Keeps one program running as a child process and talks to it over two pipes, one JSON line each
 * way per command. The constructor forks and wires the pipes to the child's standard input and
 * output; Send writes a line and blocks until the answer line comes. If a pipe can't be made, both
 * streams stay null and Send answers with an error.
 */
#include "scenarios/harness_session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "scenarios/harness_client.h"

namespace klonkaro::testing {

HarnessSession::HarnessSession(const std::string& dataDir, const std::vector<std::string>& args) {
  std::signal(SIGPIPE, SIG_IGN);  // a program that died answers through Send, not by a signal
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::vector<std::string> argv = {ProgramPath(), "--headless", "--script", "-", "--data-dir", dataDir};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The child's own copy of in[1] must go too, or it would never see the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  to_ = fdopen(in[1], "w");
  from_ = fdopen(out[0], "r");
}

HarnessSession::~HarnessSession() {
  if (to_) {
    std::fputs("{\"cmd\":\"quit\"}\n", to_);
    std::fclose(to_);
  }
  if (from_) std::fclose(from_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

nlohmann::json HarnessSession::Send(const nlohmann::json& command) {
  if (!to_ || !from_) return {{"ok", false}, {"error", "no program"}};
  std::fputs((command.dump() + "\n").c_str(), to_);
  // Without the flush the command could stay in the buffer while both sides wait for each other.
  std::fflush(to_);
  std::string line;
  for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
  if (line.empty()) return {{"ok", false}, {"error", "the program ended"}};
  return nlohmann::json::parse(line, nullptr, false);
}

ScreenBox RectOf(HarnessSession& game, const std::string& path) {
  const nlohmann::json answer = game.Send({{"cmd", "rect"}, {"path", path}});
  EXPECT_TRUE(answer.value("ok", false)) << path << " -> " << answer.dump();
  // EXPECT_TRUE lets the test run on, so a failed answer must return before its rect is read.
  if (!answer.value("ok", false)) return {};
  const nlohmann::json& r = answer["rect"];
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

}  // namespace klonkaro::testing
