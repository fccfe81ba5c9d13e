#pragma once
// Where a KeyValueStore keeps its text: a file on desktop, local storage in the browser.

#include <string>
#include <string_view>

namespace klonkaro {

// Outcome of a backend step: `detail` says why it failed, or where a set-aside copy went.
struct StoreOutcome {
  bool ok = false;
  std::string detail;
};

struct StoreRead {
  enum class Status { Missing, Found, Failed };
  Status status = Status::Missing;
  std::string text;  // Found: the stored text; Failed: why it could not be read
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // The text of the last completed Write.
  virtual StoreRead Read() = 0;
  // Replaces the stored text in one step: whatever happens to the process meanwhile, a later Read
  // finds the old text or the new one, never a mix or a truncation.
  virtual StoreOutcome Write(std::string_view text) = 0;
  // Moves the stored text out of the way (kept, not deleted) so Read finds nothing; detail names
  // where it went.
  virtual StoreOutcome SetAside() = 0;
  // Names the place in log lines.
  virtual std::string Describe() const = 0;
  // Why this process may not write (another copy of the game holds the place), or empty.
  virtual std::string writeBlocked() const { return {}; }

 protected:
  // ".corrupt-<UTC time>", the name suffix of a set-aside copy.
  static std::string SetAsideSuffix();
};

}  // namespace klonkaro
