#pragma once
// Saved progress: ints (int32), floats and strings by key, kept in memory and written whole by Save.
//
// A key holds one value of one type; setting another type replaces it, and reading it as another
// type gives the fallback. Nothing is written until Save, which writes only when something changed
// since the last successful save. A failed save is logged at error level, keeps every value in
// memory and is tried again at the next Save.
//
// On opening, a stored text that cannot be read or does not parse is set aside (kept, never
// deleted), reported with Log::Error, and the store starts empty. A text with some unusable values
// (a wrong type, an int out of range, a key stored twice) is set aside too, but every readable key
// is kept, and the error line names the dropped ones.
//
// While another copy of the game holds the backend (see FileStoreBackend), the store says so once
// and Save writes nothing and returns false. saveStatus tells the game, so it can tell the player.
//
// Stored text (JSON, keys sorted; strings are UTF-8, invalid bytes are saved as U+FFFD):
//   {"klonkaro-store": 1,
//    "ints": {"coins": 120},
//    "floats": {"volume": 0.800000011920929, "x": "NaN"},
//    "strings": {"name": "Ann"}}
// A float is written as the shortest decimal that reads back to the same double, which is the float
// itself, so it comes back bit for bit; NaN and the infinities are the strings "NaN", "Infinity" and
// "-Infinity".
//
// Not thread-safe: the game uses it from the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/store_backend.h"

namespace klonkaro {

class KeyValueStore {
 public:
  // Loads what the backend holds.
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
  // The platform's store: the file at `path` on desktop, local storage under the key `path` in
  // the browser.
  static KeyValueStore Open(const std::string& path);

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value; returns false (and logs) when the write failed.
  bool Save();
  bool last_save_failed() const { return last_save_failed_; }
  // Failing from a failed write until one succeeds; HeldElsewhere while another copy of the game
  // holds the backend.
  enum class SaveStatus { Saving, Failing, HeldElsewhere };
  SaveStatus saveStatus() const;
  // Every key with its value (int32, float or string), for tools such as the harness.
  const auto& values() const { return values_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void Load();
  // True (and logged, the first time) while another copy holds the backend.
  bool WriteBlocked();
  void Set(std::string_view key, Value value);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::unique_ptr<StoreBackend> backend_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool last_save_failed_ = false;
  bool blockedSaid_ = false;
};

}  // namespace klonkaro
