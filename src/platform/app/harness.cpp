/*
 * Plays the game from JSON commands, one per line in and one answer per line out. Run reads a
 * line, Execute parses it and turns a CommandError into an answer with "ok" false, and Dispatch
 * picks the handler named by "cmd". Within the harness, time moves only in RunFrames, in steps of
 * one fixed length, so input commands set a state that the next "frames" or "seconds" plays out.
 * Objects are named by paths, which PathOf writes and Resolve reads back.
 */
#include "platform/app/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <variant>

#include "platform/app/autopilot.h"
#include "platform/app/virtual_pads.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/os/operating_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace klonkaro {
namespace {

// Kept lines beyond this are dropped oldest first, so a long run that never asks stays small.
constexpr size_t kMaxLogLines = 10000;
// One command runs at most this many frames, so a typo cannot hold the run for ever.
constexpr uint64_t kMaxFrames = 1'000'000'000;

// Marks a mistake in one command: Execute answers with its text and the run goes on. Other
// exceptions pass through Execute, so a handler must throw this type for whatever the sender can
// get wrong.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reference points into the command, so it lasts only as long as `c` does.
const Json& Member(const Json& c, const char* key) {
  auto it = c.find(key);
  if (it == c.end()) throw CommandError(std::string("\"") + key + "\" is missing");
  return *it;
}

std::string Text(const Json& c, const char* key) {
  const Json& v = Member(c, key);
  if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

double Number(const Json& c, const char* key) {
  const Json& v = Member(c, key);
  // The type is tested first: the library's own exception for a wrong type is no CommandError and
  // would end the run.
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    throw CommandError(std::string("\"") + key + "\" must be a number");
  return v.get<double>();
}

uint64_t Count(const Json& c, const char* key) {
  const Json& v = Member(c, key);
  // The library holds 5.0 as a floating-point number, so it is refused just as -1 is.
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
    throw CommandError(std::string("\"") + key + "\" must be a whole number, 0 or more");
  return v.get<uint64_t>();
}

// Only a missing key gives the fallback; a null or a 1 is refused.
bool Flag(const Json& c, const char* key, bool fallback) {
  auto it = c.find(key);
  if (it == c.end()) return fallback;
  if (!it->is_boolean()) throw CommandError(std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

Json Ok() {
  return Json{{"ok", true}};
}

// The controller's names as SDL spells them, and the game's own.
std::optional<GamepadButton> PadButton(std::string_view name) {
  // Tried first: "leftshoulder" gives LeftBumper here, and a name not listed goes on to
  // ButtonFromName.
  static const std::pair<const char*, GamepadButton> kSdlNames[] = {
      {"a", GamepadButton::A},
      {"b", GamepadButton::B},
      {"x", GamepadButton::X},
      {"y", GamepadButton::Y},
      {"back", GamepadButton::Back},
      {"start", GamepadButton::Start},
      {"leftshoulder", GamepadButton::LeftBumper},
      {"rightshoulder", GamepadButton::RightBumper}};
  for (auto& [n, b] : kSdlNames)
    if (name == n) return b;
  return Gamepads::ButtonFromName(name);
}

Json NotAvailable() {
  return Json{{"ok", false}, {"error", "not available yet"}};
}

// Returns the first component of that type, so a second one on the same object cannot be reached
// by name. The object keeps ownership.
Component* ComponentNamed(GameObject& go, std::string_view type) {
  for (auto& c : go.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

// The object's name, with its index among equally named siblings (roots count among roots) as
// Find counts them.
std::string PathSegment(const GameObject& go) {
  // Counts the equally named siblings that come before this one: of Enemy, Wall, Enemy the first
  // is "Enemy" and the last "Enemy[1]".
  int k = 0;
  if (const GameObject* p = go.parent()) {
    for (int i = 0; p->child(i) != &go; ++i) k += p->child(i)->name() == go.name();
  } else {
    for (GameObject* r : go.world().roots()) {
      if (r == &go) break;
      k += r->name() == go.name();
    }
  }
  return k ? go.name() + "[" + std::to_string(k) + "]" : go.name();
}

// Matches whole names rather than splitting at every '/': a name may hold one (a level is named
// after its resource, "levels/Level01").
GameObject* Descend(const std::vector<GameObject*>& candidates, std::string_view path) {
  for (GameObject* go : candidates) {
    const std::string segment = PathSegment(*go);
    // With a root named "levels/Level01", the path "levels/Level01/Door" matches its first 14
    // characters, finds a '/' next and searches the children for "Door".
    if (path == segment) return go;
    // The '/' must follow at once, or "Door" would match the start of "Doorway/Lamp".
    if (path.size() <= segment.size() || path.substr(0, segment.size()) != segment ||
        path[segment.size()] != '/')
      continue;
    std::vector<GameObject*> children;
    for (int i = 0; i < go->childCount(); ++i) children.push_back(go->child(i));
    // A miss below goes on to the next sibling, because "a/b/c" can mean "b/c" under "a" or "c"
    // under "a/b".
    if (GameObject* found = Descend(children, path.substr(segment.size() + 1))) return found;
  }
  return nullptr;
}

// The bounding box on screen of a sprite's corners as the main camera shows them (window pixels,
// y down).
Rect SpriteBox(const SpriteRenderer& sprite, const std::string& path) {
  const Camera* camera = Camera::main();
  if (!camera) throw CommandError("no camera shows \"" + path + "\"");
  const CameraView view = camera->view();
  // Starts inside out, so the first corner sets both ends.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (float sx : {-0.5f, 0.5f}) {
    for (float sz : {-0.5f, 0.5f}) {
      // The sprite lies in its local x-z plane, so size.y runs along z: a size of 2 by 4 has
      // corners at x -1 and 1, z -2 and 2. All four are needed, since a turned sprite can have its
      // outermost point at any of them.
      const Vector3 corner = sprite.transform().TransformPoint({sx * sprite.size.x, 0, sz * sprite.size.y});
      const Vector2 p = view.WorldToPixel(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Collect(GameObject& go, std::string_view type, bool inactive, Json& paths) {
  // Ends the whole branch, as nothing below an inactive object is active in the hierarchy.
  if (!inactive && !go.activeInHierarchy()) return;
  if (ComponentNamed(go, type)) paths.push_back(Harness::PathOf(go));
  for (int i = 0; i < go.childCount(); ++i) Collect(*go.child(i), type, inactive, paths);
}

}  // namespace

// `fps` must be above 0, which AppOptions::Parse sees to. The sink below holds `this`, so the
// destructor has to put the previous sink back.
Harness::Harness(World& world, double fps) : world_(world), frameSeconds_(1.0 / fps) {
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error)
      std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
    // The oldest line goes before the new one comes in, so the log stays within kMaxLogLines, and
    // LogLines tells how many were lost.
    if (log_.size() == kMaxLogLines) {
      log_.erase(log_.begin());
      ++droppedLines_;
    }
    log_.push_back({level, std::string(text)});
  });
}

Harness::~Harness() {
  virtualPads_.reset();
  // The render service must not keep a pointer to offscreen_, which dies with the harness. The
  // world therefore has to outlive it.
  if (offscreen_) world_.Service<RenderService>().SetBackend(nullptr);
  Log::SetSink(std::move(previousSink_));
}

std::string Harness::PathOf(const GameObject& object) {
  std::string path;
  // Climbs from the object to its root, putting each parent's segment in front.
  for (const GameObject* go = &object; go; go = go->parent()) {
    std::string segment = PathSegment(*go);
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

GameObject* Harness::Resolve(World& world, std::string_view path) {
  // World's own search goes first; Descend then finds objects whose names hold a '/'. Null when
  // both miss.
  if (GameObject* go = world.Find(path)) return go;
  return Descend(world.roots(), path);
}

void Harness::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // Both quit tests stand before getline, so after "quit" the run does not wait for another line.
  while (!quit_ && !OperatingSystem::current().quitRequested() && std::getline(in, line)) {
    // getline removes only the '\n' of a Windows line ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line gets no answer, so whoever pairs answers with lines must not count it.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Json answer;
    try {
      answer = Execute(line);
    } catch (const ContentError& e) {
      // Broken content is answered and then thrown on, which ends the run, unlike a CommandError.
      out << Json{{"ok", false}, {"error", e.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace)
          << '\n';
      out.flush();
      throw;
    }
    // By default dump throws on text that is not valid UTF-8; `replace` writes a substitute
    // character instead. The -1 keeps the answer on one line.
    out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // The sender may wait for this answer before it writes its next command, so it cannot stay in
    // the buffer.
    out.flush();
  }
}

Json Harness::Execute(std::string_view line) {
  // With exceptions turned off, a line that does not parse comes back as a discarded value.
  Json command = Json::parse(line, nullptr, false);
  if (command.is_discarded()) return Json{{"ok", false}, {"error", "not a JSON line"}};
  try {
    if (!command.is_object()) throw CommandError("a command is a JSON object");
    return Dispatch(command);
  } catch (const CommandError& e) {
    return Json{{"ok", false}, {"error", e.what()}};
  }
}

Json Harness::Dispatch(const Json& c) {
  using Handler = Json (Harness::*)(const Json&);
  // A new command needs a line here and a method of this signature. "quit" stands apart, since it
  // only sets the flag that Run tests.
  static const std::pair<const char*, Handler> kCommands[] = {
      {"frames", &Harness::Frames},
      {"seconds", &Harness::Seconds},
      {"key", &Harness::Key},
      {"pad", &Harness::Pad},
      {"padplug", &Harness::PadPlug},
      {"touch", &Harness::TouchCommand},
      {"tap", &Harness::Tap},
      {"rect", &Harness::RectCommand},
      {"get", &Harness::Get},
      {"find", &Harness::Find},
      {"dump", &Harness::Dump},
      {"store", &Harness::Store},
      {"log", &Harness::LogLines},
      {"screenshot", &Harness::ScreenshotCommand},
      {"autopilot", &Harness::AutopilotCommand},
  };
  std::string name = Text(c, "cmd");
  if (name == "quit") {
    quit_ = true;
    return Ok();
  }
  for (auto& [n, handler] : kCommands)
    if (name == n) return (this->*handler)(c);
  throw CommandError("unknown command \"" + name + "\"");
}

void Harness::RunFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    // Clock and world get the same step, so "realTime" in an answer is the sum of the steps
    // played.
    clock_.Advance(frameSeconds_);
    world_.Tick(frameSeconds_);
  }
}

Json Harness::FrameAnswer() {
  Json a = Ok();
  a["frame"] = world_.time().frameCount;
  a["time"] = world_.time().time;
  a["realTime"] = clock_.Now();
  return a;
}

Json Harness::Frames(const Json& c) {
  uint64_t n = Count(c, "n");
  if (n > kMaxFrames) throw CommandError("\"n\" is too long");
  RunFrames(n);
  return FrameAnswer();
}

Json Harness::Seconds(const Json& c) {
  double t = Number(c, "t");
  if (t < 0) throw CommandError("\"t\" must be 0 or more");
  // Rounds to the nearest frame: at 120 fps, 0.5 seconds is 60 frames, while 0.004 is 0.48 of a
  // frame and runs none. It also absorbs a division that lands just beside a whole number.
  double frames = std::round(t / frameSeconds_);
  // Compared as a double, before the cast, because casting a value too large for uint64_t is
  // undefined.
  if (frames > static_cast<double>(kMaxFrames)) throw CommandError("\"t\" is too long");
  RunFrames(static_cast<uint64_t>(frames));
  return FrameAnswer();
}

Json Harness::Key(const Json& c) {
  std::string key = Text(c, "key");
  // Without "down" the key is pressed; letting go takes a command of its own with "down" false.
  if (!world_.Service<InputService>().keyboard().SetKey(key, Flag(c, "down", true)))
    throw CommandError("unknown key \"" + key + "\"");
  return Ok();
}

Json Harness::Pad(const Json& c) {
  const Json& index = Member(c, "index");
  // Compared in 64 bits before the narrowing below, so 4294967296 is refused rather than turned
  // into slot 0.
  if (!index.is_number_integer() || index.get<int64_t>() < 0 || index.get<int64_t>() >= Gamepads::kSlots)
    throw CommandError("\"index\" must be a pad slot, 0 to " + std::to_string(Gamepads::kSlots - 1));
  int slot = index.get<int>();
  Gamepads& pads = world_.Service<InputService>().gamepads();
  auto side = [&](const char* key) {
    std::string s = Text(c, key);
    if (s != "left" && s != "right")
      throw CommandError(std::string("\"") + key + "\" must be \"left\" or \"right\"");
    return s == "left";
  };
  // One command does one thing: "stick" wins over "trigger", and "trigger" over "button".
  if (c.contains("stick")) {
    const GamepadStick stick = side("stick") ? GamepadStick::Left : GamepadStick::Right;
    const Vector2 value(static_cast<float>(Number(c, "x")), static_cast<float>(Number(c, "y")));
    // A virtual pad gets the first chance at the stick. When there is none, or it does not take
    // the slot, the value is set on the gamepads directly.
    if (!virtualPads_ || !virtualPads_->SetStick(slot, stick, value)) pads.SetStick(slot, stick, value);
  } else if (c.contains("trigger")) {
    pads.SetTrigger(slot, side("trigger") ? GamepadTrigger::Left : GamepadTrigger::Right,
                    static_cast<float>(Number(c, "value")));
  } else if (c.contains("button")) {
    std::string name = Text(c, "button");
    std::optional<GamepadButton> button = PadButton(name);
    if (!button) throw CommandError("unknown pad button \"" + name + "\"");
    pads.SetButton(slot, *button, Flag(c, "down", true));
  } else {
    throw CommandError("a pad command needs \"stick\", \"button\" or \"trigger\"");
  }
  return Ok();
}

Json Harness::PadPlug(const Json& c) {
  // Made at the first "padplug" and kept, so later commands can reach the pads plugged before.
  if (!virtualPads_) virtualPads_ = std::make_unique<VirtualPads>(world_.Service<InputService>().gamepads());
  if (Flag(c, "on", true)) {
    const int slot = virtualPads_->Plug();
    if (slot < 0) throw CommandError(std::string("no virtual pad could be plugged in: ") + SDL_GetError());
    Json answer = Ok();
    answer["slot"] = slot;
    return answer;
  }
  const Json& slot = Member(c, "slot");
  if (!slot.is_number_integer() || !virtualPads_->Pull(slot.get<int>()))
    throw CommandError("\"slot\" must hold a plugged virtual pad");
  return Ok();
}

Json Harness::TouchCommand(const Json& c) {
  const Json& id = Member(c, "id");
  // Touches::kMouse is refused as well, so a scripted finger cannot take the mouse's id.
  if (!id.is_number_integer() || id.get<int64_t>() == Touches::kMouse)
    throw CommandError("\"id\" must be a whole number");
  // Read before the phase is looked at, so an "up" needs its position too.
  Vector2 at(static_cast<float>(Number(c, "x")), static_cast<float>(Number(c, "y")));
  std::string phase = Text(c, "phase");
  Touches& touches = world_.Service<InputService>().touches();
  if (phase == "down") {
    touches.Down(id.get<int64_t>(), at);
  } else if (phase == "move") {
    touches.Move(id.get<int64_t>(), at);
  } else if (phase == "up") {
    touches.Up(id.get<int64_t>(), at);
  } else {
    throw CommandError("\"phase\" must be \"down\", \"move\" or \"up\"");
  }
  return Ok();
}

Json Harness::Tap(const Json& c) {
  GameObject& go = Object(c);
  // A tap that misses is an error, so a script learns that a button was covered instead of playing
  // on.
  if (!world_.Service<ui::EventSystem>().Tap(go))
    throw CommandError("the tap did not reach \"" + PathOf(go) + "\" (hidden, covered or off the screen)");
  return Ok();
}

Json Harness::RectCommand(const Json& c) {
  GameObject& go = Object(c);
  if (!go.activeInHierarchy()) throw CommandError("\"" + PathOf(go) + "\" is inactive");
  Rect box;
  // An object with both components answers with its RectTransform.
  if (auto* rect = go.GetComponent<ui::RectTransform>()) {
    // Brings the layout up to date, so the rectangle takes in changes made since the last frame.
    world_.Service<ui::UiSystem>().UpdateLayout();
    box = rect->screenRect();
  } else if (auto* sprite = go.GetComponent<SpriteRenderer>()) {
    box = SpriteBox(*sprite, PathOf(go));
  } else {
    throw CommandError("\"" + PathOf(go) + "\" has neither a RectTransform nor a SpriteRenderer");
  }
  RenderService& render = world_.Service<RenderService>();
  Json a = Ok();
  a["rect"] = {box.x, box.y, box.width, box.height};
  a["screen"] = {render.screenWidth(), render.screenHeight()};
  return a;
}

Json Harness::Store(const Json&) {
  Json values = Json::object();
  for (auto& entry : Prefs::store().values())
    std::visit([&](auto& v) { values[entry.first] = v; }, entry.second);
  Json a = Ok();
  a["values"] = std::move(values);
  return a;
}

// Throws instead of returning null, so the handlers can use the object without a test.
GameObject& Harness::Object(const Json& c) const {
  std::string path = Text(c, "path");
  GameObject* go = Resolve(world_, path);
  if (!go) throw CommandError("no object at \"" + path + "\"");
  return *go;
}

Json Harness::Get(const Json& c) {
  GameObject& go = Object(c);
  // The answer narrows with the keys given: the path alone dumps the object with its fields,
  // "component" gives that component's fields, and "field" a single value. A "field" without
  // "component" is ignored.
  if (!c.contains("component")) {
    Json a = Ok();
    a["object"] = DumpObject(go, true);
    return a;
  }
  std::string type = Text(c, "component");
  Component* component = ComponentNamed(go, type);
  if (!component) throw CommandError("\"" + PathOf(go) + "\" has no " + type);
  Json fields = WriteFields(*component);
  Json a = Ok();
  if (!c.contains("field")) {
    a["fields"] = std::move(fields);
    return a;
  }
  std::string field = Text(c, "field");
  auto it = fields.find(field);
  if (it == fields.end()) throw CommandError(type + " has no field \"" + field + "\"");
  a["value"] = *it;
  return a;
}

Json Harness::Find(const Json& c) {
  std::string type = Text(c, "component");
  bool known = false;
  // Checked against the registry, so a misspelt type is an error and not an empty list.
  for (const std::string& n : ComponentRegistry::Names()) known |= n == type;
  if (!known) throw CommandError("unknown component \"" + type + "\"");
  bool inactive = Flag(c, "inactive", false);
  Json paths = Json::array();
  for (GameObject* root : world_.roots()) Collect(*root, type, inactive, paths);
  Json a = Ok();
  a["paths"] = std::move(paths);
  return a;
}

Json Harness::Dump(const Json& c) {
  bool fields = Flag(c, "fields", false);
  Json roots = Json::array();
  for (GameObject* root : world_.roots()) roots.push_back(DumpObject(*root, fields));
  Json a = Ok();
  a["scene"] = world_.sceneName();
  a["roots"] = std::move(roots);
  return a;
}

Json Harness::LogLines(const Json&) {
  Json lines = Json::array();
  for (const LogLine& l : log_)
    lines.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
  // Reading empties the log, so each answer holds the lines since the one before.
  log_.clear();
  Json a = Ok();
  a["lines"] = std::move(lines);
  // Present only when lines were lost, and the count starts again at 0.
  if (droppedLines_) a["dropped"] = std::exchange(droppedLines_, 0);
  return a;
}

bool Harness::Screenshot(const std::string& file, std::string& error) {
  RenderService& render = world_.Service<RenderService>();
  // The backend is kept from shot to shot and built again only when the screen size has changed.
  if (!offscreen_ || offscreen_->width() != render.screenWidth() ||
      offscreen_->height() != render.screenHeight()) {
    offscreen_ = SdlBackend::Offscreen(render.screenWidth(), render.screenHeight(), false);
    if (!offscreen_) {
      error = "no software renderer";
      return false;
    }
  }
  // Attached only for the shot, so the frames between shots draw nothing.
  render.SetBackend(offscreen_.get());
  bool ok = render.Screenshot(file);
  // Detached before the result is looked at, so a failed write leaves nothing attached either.
  render.SetBackend(nullptr);
  if (!ok) error = "cannot write \"" + file + "\"";
  return ok;
}

Json Harness::ScreenshotCommand(const Json& c) {
  std::string file = Text(c, "file");
  std::string error;
  if (!Screenshot(file, error)) throw CommandError(error);
  Json a = Ok();
  a["file"] = file;
  // offscreen_ is set here, because Screenshot returns true only after making or reusing it.
  a["width"] = offscreen_->width();
  a["height"] = offscreen_->height();
  return a;
}

Json Harness::AutopilotCommand(const Json& c) {
  bool on = Flag(c, "on", true);
  // With no autopilot installed, this answers "not available yet" and the run goes on.
  if (!Autopilot::Switch(on)) return NotAvailable();
  return Ok();
}

}  // namespace klonkaro
