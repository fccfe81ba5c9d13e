/*
 * Parses named axes from JSON and turns keyboard and pad state into readings stored per entry.
 * Load builds a flat entry list plus an index from name to positions, and Update recomputes the
 * entries once a frame. The getters only combine the stored results of entries that share a name,
 * so they read no device themselves. The smoothed value of a key axis carries over from one Update
 * to the next in its entry.
 */
#include "platform/input/input_axes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/reflect_context.h"

namespace klonkaro {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPadPrefix = "Pad";

// Typed access to one entry's fields. An absent field leaves the caller's default alone, while a
// wrong type or range throws. The JSON is held by reference, so a reader must not outlive the
// parsed document.
class EntryReader {
 public:
  EntryReader(const Json& json, std::string where) : json_(json), where_(std::move(where)) {}

  [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
    throw ContentError(where_ + ", field '" + std::string(field) + "': " + std::string(what));
  }
  const Json* Find(const char* field) const {
    auto it = json_.find(field);
    return it == json_.end() ? nullptr : &*it;
  }
  std::optional<std::string> String(const char* field) const {
    const Json* j = Find(field);
    if (!j) return std::nullopt;
    if (!j->is_string()) Fail(field, "expected a string");
    return j->get<std::string>();
  }
  void Number(const char* field, float& out, float min, float max) const {
    const Json* j = Find(field);
    if (!j) return;
    if (!j->is_number()) Fail(field, "expected a number");
    double v = j->get<double>();
    if (!(v >= min && v <= max))
      Fail(field, "expected " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<float>(v);
  }
  void Flag(const char* field, bool& out) const {
    const Json* j = Find(field);
    if (!j) return;
    if (!j->is_boolean()) Fail(field, "expected true or false");
    out = j->get<bool>();
  }

 private:
  const Json& json_;
  std::string where_;
};

}  // namespace

// Everything is built in locals and moved into the members at the end, so a throw halfway leaves
// the earlier configuration in place. Overrides and the set of reported names are not touched.
void InputAxes::Load(std::string_view text, std::string_view file) {
  std::string f(file);
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ContentError(f + ": not valid JSON");
  auto axes = json.find("axes");
  if (!json.is_object() || axes == json.end() || !axes->is_array())
    throw ContentError(f + ": expected { \"axes\": [...] }");

  std::vector<Entry> entries;
  std::map<std::string, std::vector<size_t>, std::less<>> byName;
  for (size_t i = 0; i < axes->size(); ++i) {
    const Json& j = (*axes)[i];
    std::string where = f + ": axes[" + std::to_string(i) + "]";
    if (!j.is_object()) throw ContentError(where + ": expected an object");
    EntryReader r(j, where);
    auto name = r.String("name");
    if (!name || name->empty()) r.Fail("name", "missing");
    where += " '" + *name + "'";
    // A second reader is needed because the first copied where before the name was added; later
    // errors then start like input.json: axes[0] 'Restart', field 'pad'.
    EntryReader in(j, where);

    Entry e;
    auto binding = [&](const char* field, Binding& out) {
      auto s = in.String(field);
      if (!s) return;
      if (auto key = Keyboard::KeyFromName(*s)) {
        out = {Binding::Key, *key, GamepadButton::A};
      } else if (s->size() > kPadPrefix.size() && s->compare(0, kPadPrefix.size(), kPadPrefix) == 0) {
        auto button = Gamepads::ButtonFromName(std::string_view(*s).substr(kPadPrefix.size()));
        if (!button) in.Fail(field, "unknown gamepad button '" + *s + "'");
        out = {Binding::PadButton, KeyCode::None, *button};
      } else {
        in.Fail(field, "unknown key '" + *s + "'");
      }
    };
    binding("positive", e.positive);
    binding("negative", e.negative);
    binding("altPositive", e.altPositive);
    binding("altNegative", e.altNegative);

    if (auto axis = in.String("axis")) {
      static constexpr std::pair<std::string_view, PadAxis> kAxes[] = {
          {"LeftStickX", PadAxis::LeftStickX},   {"LeftStickY", PadAxis::LeftStickY},
          {"RightStickX", PadAxis::RightStickX}, {"RightStickY", PadAxis::RightStickY},
          {"LeftTrigger", PadAxis::LeftTrigger}, {"RightTrigger", PadAxis::RightTrigger}};
      for (const auto& [n, a] : kAxes) {
        if (n == *axis) e.axis = a;
      }
      if (e.axis == PadAxis::None) in.Fail("axis", "unknown pad axis '" + *axis + "'");
      if (e.positive.kind || e.negative.kind || e.altPositive.kind || e.altNegative.kind) {
        in.Fail("axis", "an entry is either a pad axis or key bindings, not both");
      }
      // Set before the sensitivity field is read below, so a value in the file still wins over
      // this default.
      e.sensitivity = 1;
    }
    if (const Json* pad = in.Find("pad")) {
      if (pad->is_string() && pad->get<std::string>() == "any") {
        e.pad = -1;
      } else if (pad->is_number_integer() && pad->get<int>() >= 0 && pad->get<int>() < Gamepads::kSlots) {
        e.pad = pad->get<int>();
      } else {
        in.Fail("pad", "expected \"any\" or a slot 0 to 7");
      }
    }
    in.Number("gravity", e.gravity, 0, 1e6f);
    in.Number("sensitivity", e.sensitivity, 0, 1e6f);
    in.Number("dead", e.dead, 0, 0.99f);
    in.Flag("snap", e.snap);
    in.Flag("invert", e.invert);
    byName[*name].push_back(entries.size());
    entries.push_back(e);
  }
  entries_ = std::move(entries);
  byName_ = std::move(byName);
}

bool InputAxes::Read(const Binding& b, int pad, Edge edge, const Keyboard& keyboard, const Gamepads& pads) {
  if (b.kind == Binding::Key) {
    return edge == Edge::Held   ? keyboard.GetKey(b.key)
           : edge == Edge::Down ? keyboard.GetKeyDown(b.key)
                                : keyboard.GetKeyUp(b.key);
  }
  // A binding left out of the file has kind None and reads false, so Update can test every binding
  // without checking whether it was set.
  if (b.kind != Binding::PadButton) return false;
  // A negative pad means any and scans slots 0 to 7; otherwise the range is that single slot.
  int first = pad < 0 ? 0 : pad, last = pad < 0 ? Gamepads::kSlots - 1 : pad;
  for (int s = first; s <= last; ++s) {
    bool on = edge == Edge::Held   ? pads.GetButton(s, b.button)
              : edge == Edge::Down ? pads.GetButtonDown(s, b.button)
                                   : pads.GetButtonUp(s, b.button);
    if (on) return true;
  }
  return false;
}

float InputAxes::ReadPadAxis(PadAxis axis, int slot, const Gamepads& pads) {
  switch (axis) {
    case PadAxis::LeftStickX:
      return pads.GetStick(slot, GamepadStick::Left).x;
    case PadAxis::LeftStickY:
      return pads.GetStick(slot, GamepadStick::Left).y;
    case PadAxis::RightStickX:
      return pads.GetStick(slot, GamepadStick::Right).x;
    case PadAxis::RightStickY:
      return pads.GetStick(slot, GamepadStick::Right).y;
    case PadAxis::LeftTrigger:
      return pads.GetTrigger(slot, GamepadTrigger::Left);
    case PadAxis::RightTrigger:
      return pads.GetTrigger(slot, GamepadTrigger::Right);
    case PadAxis::None:
      break;
  }
  return 0;
}

void InputAxes::Update(float deltaTime, const Keyboard& keyboard, const Gamepads& pads) {
  // A NaN, infinite or negative delta counts as 0: buttons and raw values still update, but
  // smoothed key axes do not glide.
  float dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0;
  for (Entry& e : entries_) {
    auto held = [&](const Binding& b) { return Read(b, e.pad, Edge::Held, keyboard, pads); };
    e.held = held(e.positive) || held(e.altPositive);
    e.down = Read(e.positive, e.pad, Edge::Down, keyboard, pads) ||
             Read(e.altPositive, e.pad, Edge::Down, keyboard, pads);
    e.up = Read(e.positive, e.pad, Edge::Up, keyboard, pads) ||
           Read(e.altPositive, e.pad, Edge::Up, keyboard, pads);
    float sign = e.invert ? -1.0f : 1.0f;

    if (e.axis != PadAxis::None) {
      float v = 0;
      int first = e.pad < 0 ? 0 : e.pad, last = e.pad < 0 ? Gamepads::kSlots - 1 : e.pad;
      for (int s = first; s <= last; ++s) {
        float x = ReadPadAxis(e.axis, s, pads);
        if (std::fabs(x) > std::fabs(v)) v = x;
      }
      // Stretches what lies past the dead zone back to 0..1: with dead at 0.2, a reading of -0.6
      // gives 0.4 / 0.8 = 0.5 and, without invert, a raw value of -0.5. Inside the zone the
      // magnitude is 0, so the result of Sign does not matter there.
      float magnitude = std::fabs(v) <= e.dead ? 0 : (std::fabs(v) - e.dead) / (1.0f - e.dead);
      e.raw = sign * mathf::Sign(v) * mathf::Clamp01(magnitude);
      e.value = mathf::Clamp(e.raw * e.sensitivity, -1.0f, 1.0f);
      continue;
    }

    // Each direction counts once however many of its bindings are held, so the target is -1, 0 or
    // 1 and opposite keys cancel.
    float target = static_cast<float>(e.held) - static_cast<float>(held(e.negative) || held(e.altNegative));
    target *= sign;
    float value = e.value;
    if (target != 0) {
      // From 0.5 toward -1 with sensitivity 3 and a dt of 0.02, snap restarts at 0 and reaches
      // -0.06 this frame; without it the value would only fall to 0.44.
      if (e.snap && value * target < 0) value = 0;
      value = mathf::MoveTowards(value, target, e.sensitivity * dt);
    } else {
      value = mathf::MoveTowards(value, 0, e.gravity * dt);
    }
    e.raw = target;
    e.value = value;
  }
}

// The insert succeeds only for a name not yet in the set, so a getter called every frame logs an
// unknown name once.
const std::vector<size_t>* InputAxes::Entries(std::string_view name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return &it->second;
  if (reported_.insert(std::string(name)).second)
    Log::Error("Input: no axis or button named '" + std::string(name) + "'");
  return nullptr;
}

// Overrides are checked before the entry lookup, so one may name an axis absent from the file
// without an error being logged. Among entries a tie in magnitude keeps the one listed first: 1
// and -1 in that order read 1.
float InputAxes::Strongest(std::string_view name, bool raw) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  const auto* list = Entries(name);
  float best = 0;
  if (!list) return best;
  for (size_t i : *list) {
    float v = raw ? entries_[i].raw : entries_[i].value;
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

// The member pointer picks the flag, so held, down and up share one loop. Overrides play no part
// here; they affect axis readings only.
bool InputAxes::AnyButton(std::string_view name, bool Entry::*flag) const {
  const auto* list = Entries(name);
  if (!list) return false;
  for (size_t i : *list) {
    if (entries_[i].*flag) return true;
  }
  return false;
}

float InputAxes::GetAxis(std::string_view name) const {
  return Strongest(name, false);
}
float InputAxes::GetAxisRaw(std::string_view name) const {
  return Strongest(name, true);
}
bool InputAxes::GetButton(std::string_view name) const {
  return AnyButton(name, &Entry::held);
}
bool InputAxes::GetButtonDown(std::string_view name) const {
  return AnyButton(name, &Entry::down);
}
bool InputAxes::GetButtonUp(std::string_view name) const {
  return AnyButton(name, &Entry::up);
}

// A value that is not finite is stored as 0, which still masks the real input until the override
// is cleared.
void InputAxes::SetOverride(std::string_view name, float value) {
  overrides_[std::string(name)] = mathf::Clamp(std::isfinite(value) ? value : 0.0f, -1.0f, 1.0f);
}

void InputAxes::ClearOverride(std::string_view name) {
  if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}

}  // namespace klonkaro
