/*
 * Keeps typed values in memory and moves them to and from a backend as one JSON text. Construction
 * loads the text once, getters and setters then work on values_ alone, and Save writes everything
 * back if dirty_ is set. Ints, floats and strings share one map but have separate sections in the
 * text, which is how a value gets its type back. A text that reads badly is handed to the backend
 * to set aside, and the usable values carry on.
 */
#include "platform/store/key_value_store.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/file_store_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/browser_store_backend.h"
#endif

namespace klonkaro {
namespace {

using Json = nlohmann::json;
constexpr int kFormatVersion = 1;

// JSON has no NaN or infinities, and the library would write them as null, which FloatFromJson
// refuses. Words keep them through a save and a load.
Json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Each float is exact as a double, so casting back on load gives the same float.
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& json) {
  // Whole numbers are accepted too, so 3 in the floats section reads as 3.0.
  if (json.is_number()) return static_cast<float>(json.get<double>());
  if (!json.is_string()) return std::nullopt;
  const auto& text = json.get_ref<const std::string&>();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<std::int32_t> IntFromJson(const Json& json) {
  // Must come before the signed branch, because is_number_integer is true for unsigned values as
  // well, and a huge one would turn negative as int64. The parser stores non-negative whole
  // numbers as unsigned: 7 passes here, 3000000000 exceeds 2147483647 and is refused, and -5 goes
  // on to the signed branch.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  // Numbers written with a fraction, such as 3.0, are floats to the parser and are refused.
  if (!json.is_number_integer()) return std::nullopt;
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> StringFromJson(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  return json.get<std::string>();
}

// What reading the text found wrong: with the whole text (nothing read), or with single keys
// (dropped, the rest kept).
struct ReadProblems {
  std::string whole;
  std::vector<std::string> dropped;  // "\"key\" (why)"
};

// Adds the values of one section ("ints", ...).
template <typename Values, typename Convert>
void ReadSection(const Json& json, const char* name, Convert convert, Values& values,
                 ReadProblems& problems) {
  const auto it = json.find(name);
  // An absent section is not a problem; it simply adds nothing.
  if (it == json.end()) return;
  if (!it->is_object()) {
    problems.dropped.push_back(std::string("section \"") + name + "\" (not an object)");
    return;
  }
  // All sections fill the same map and emplace does not overwrite, so a key found in two sections
  // keeps the value of the section read first: ints, then floats, then strings.
  for (const auto& [key, value] : it->items()) {
    const auto converted = convert(value);
    if (!converted)
      problems.dropped.push_back("\"" + key + "\" (wrong type or out of range)");
    else if (!values.emplace(key, *converted).second)
      problems.dropped.push_back("\"" + key + "\" (stored twice, the first kept)");
  }
}

// Problems with the whole text return before any section is read, so in that case values gets
// nothing.
template <typename Values>
ReadProblems ReadValues(const Json& json, Values& values) {
  ReadProblems problems;
  if (!json.is_object()) {
    problems.whole = "not a JSON object";
    return problems;
  }
  const auto version = json.find("klonkaro-store");
  // Just this exact version is accepted; an older or newer number makes the whole text unusable.
  if (version == json.end() || *version != kFormatVersion) {
    problems.whole = "unknown format version";
    return problems;
  }
  ReadSection(json, "ints", IntFromJson, values, problems);
  ReadSection(json, "floats", FloatFromJson, values, problems);
  ReadSection(json, "strings", StringFromJson, values, problems);
  return problems;
}

// Floats compare by their bits, so -0 replaces 0 and NaN equals itself.
template <typename Value>
bool SameValue(const Value& a, const Value& b) {
  const auto* x = std::get_if<float>(&a);
  const auto* y = std::get_if<float>(&b);
  if (x && y) return std::memcmp(x, y, sizeof(float)) == 0;
  // Values of different types land here and are unequal, because a variant compares its active
  // type first.
  return a == b;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  Load();
}

KeyValueStore KeyValueStore::Open(const std::string& path) {
#ifdef __EMSCRIPTEN__
  return KeyValueStore(std::make_unique<BrowserStoreBackend>(path));
#else
  return KeyValueStore(std::make_unique<FileStoreBackend>(path));
#endif
}

// Fills values_ from the backend and sorts the outcome into three cases: nothing stored yet, a
// text that is unusable as a whole, and a text with some bad keys. The first returns quietly with
// an empty store. The other two move the stored text aside and log why, but just the last keeps
// values and marks them for saving.
void KeyValueStore::Load() {
  // Called for its log message; the result is not needed, as a blocked copy still reads the
  // values.
  WriteBlocked();
  const StoreRead read = backend_->Read();
  if (read.status == StoreRead::Status::Missing) return;
  ReadProblems problems;
  if (read.status == StoreRead::Status::Failed) {
    problems.whole = read.text;
  } else {
    // Broken JSON gives a discarded value instead of an exception.
    const Json json = Json::parse(std::string_view(read.text), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
      problems.whole = "not valid JSON";
    else
      problems = ReadValues(json, values_);
  }
  if (problems.whole.empty() && problems.dropped.empty()) return;
  std::string what;
  if (!problems.whole.empty()) {
    values_.clear();
    what = " is unusable (" + problems.whole + ")";
  } else {
    what = " has unreadable values, dropped:";
    for (const std::string& key : problems.dropped) what += " " + key;
  }
  // The text as it was stays aside, so a value dropped here can still be found by hand.
  const StoreOutcome aside = backend_->SetAside();
  Log::Error("key-value store: " + backend_->Describe() + what + "; " +
             (aside.ok ? "moved aside to " + aside.detail : "could not move it aside: " + aside.detail) +
             (problems.whole.empty() ? "; every other key kept" : "; starting from defaults"));
  // The kept keys are saved without the dropped ones at the next Save.
  dirty_ = problems.whole.empty();
}

bool KeyValueStore::WriteBlocked() {
  // A backend may learn only after opening that another copy holds it (a browser tab's lock).
  const std::string blocked = backend_->writeBlocked();
  if (blocked.empty()) return false;
  // Save asks on each attempt with changes, so the flag keeps the message to once per store.
  if (!blockedSaid_) Log::Error("key-value store: " + blocked + "; this copy plays without saving");
  blockedSaid_ = true;
  return true;
}

KeyValueStore::SaveStatus KeyValueStore::saveStatus() const {
  // Asks the backend directly, since WriteBlocked may log and set a flag. A lock held elsewhere
  // takes precedence over an earlier failed save.
  if (!backend_->writeBlocked().empty()) return SaveStatus::HeldElsewhere;
  return last_save_failed_ ? SaveStatus::Failing : SaveStatus::Saving;
}

template <typename T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  // Gives null for an absent key and also for a value of another type, so GetInt on a key that
  // holds a float returns the fallback. The pointer leads into values_ and must not be kept across
  // a change to the map.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  // Setting the same value again does not mark the store dirty, so the next Save can skip the
  // write.
  if (it != values_.end() && SameValue(it->second, value)) return;
  // A key has one value of one type: setting a string on a key that held an int replaces the int.
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  dirty_ = true;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// True for a value of any type, so a getter of another type can still return its fallback.
bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting an absent key changes nothing and needs no save.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// Writes the complete map each time, not just the changed keys. dirty_ is cleared only after the
// backend reports success, so a blocked or failed save leaves the changes pending and the next
// call tries again. With nothing pending it returns true without asking the backend.
bool KeyValueStore::Save() {
  if (!dirty_) return true;
  if (WriteBlocked()) {
    last_save_failed_ = true;
    return false;
  }
  Json json = {{"klonkaro-store", kFormatVersion},
               {"ints", Json::object()},
               {"floats", Json::object()},
               {"strings", Json::object()}};
  for (const auto& [key, value] : values_) {
    // A variant holds one type at a time, so exactly one of the three tests matches and the value
    // goes into one section.
    if (const auto* i = std::get_if<std::int32_t>(&value)) json["ints"][key] = *i;
    if (const auto* f = std::get_if<float>(&value)) json["floats"][key] = FloatToJson(*f);
    if (const auto* s = std::get_if<std::string>(&value)) json["strings"][key] = *s;
  }
  // Compact output, without indentation. Invalid UTF-8 in a string is replaced, where the default
  // handling would throw and end the save.
  const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  const StoreOutcome outcome = backend_->Write(text);
  // Set on success as well, so saveStatus recovers from Failing once a write goes through.
  last_save_failed_ = !outcome.ok;
  if (!outcome.ok) {
    Log::Error("key-value store: saving " + backend_->Describe() + " failed (" + outcome.detail +
               "); values kept in memory, retrying at the next save");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace klonkaro
