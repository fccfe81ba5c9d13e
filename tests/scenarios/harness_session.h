#pragma once
// The built game headless, driven one command at a time: each Send waits for the command's answer,
// so a scenario can steer by what it reads (where a fighter stands, what a screen shows).

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace klonkaro::testing {

class HarnessSession {
 public:
  // `dataDir` keeps the saved progress; `args` are more of the program's options.
  HarnessSession(const std::string& dataDir, const std::vector<std::string>& args);
  ~HarnessSession();
  HarnessSession(const HarnessSession&) = delete;
  HarnessSession& operator=(const HarnessSession&) = delete;

  // The answer, or {"ok": false, "error": ...} once the program is gone.
  nlohmann::json Send(const nlohmann::json& command);

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace klonkaro::testing
