#pragma once
// The automation harness: drives a world on the manual clock, one JSON command per line, each
// answered by exactly one JSON line ({"ok":true,...} or {"ok":false,"error":"..."}); a bad line
// is answered and the run goes on.
//
//   {"cmd":"frames","n":N}                     N frames of 1 / fps real seconds each
//   {"cmd":"seconds","t":T}                    real seconds, as whole frames at the harness's fps
//                                              (either at most 10^9 frames)
//   {"cmd":"key","key":"W","down":true}
//   {"cmd":"pad","index":I,"stick":"left","x":X,"y":Y}
//   {"cmd":"pad","index":I,"button":"rightshoulder","down":true}
//   {"cmd":"pad","index":I,"trigger":"right","value":V}
//   {"cmd":"padplug"}                          plugs a virtual pad in: "slot" is the slot it took
//   {"cmd":"padplug","slot":S,"on":false}      pulls the virtual pad in slot S out
//   {"cmd":"touch","id":K,"x":X,"y":Y,"phase":"down|move|up"}   window pixels, y down
//   {"cmd":"tap","path":"Root/Child/Button"}   pointer down and up at the object's centre
//   {"cmd":"rect","path":P}                    the object's box on screen, window pixels, y down:
//                                              "rect":[x,y,w,h], "screen":[w,h]; a world object's
//                                              is its sprite's as the main camera shows it
//   {"cmd":"get","path":P,"component":C,"field":F}   a reflected field; all of them without
//                                              "field"; every component's without "component"
//   {"cmd":"find","component":C}               paths of active objects carrying it
//                                              ("inactive":true adds the inactive ones)
//   {"cmd":"dump"}                             the scene tree ("fields":true adds the fields)
//   {"cmd":"store"}                            every key and value of the saved progress
//   {"cmd":"log"}                              log lines since the last call
//   {"cmd":"screenshot","file":F}              the last frame as PNG (software renderer)
//   {"cmd":"autopilot","on":true}              the game's autopilot, when it installed one
//   {"cmd":"quit"}
//
// Paths are names from the scene root, "/"-separated; "[k]" picks the k-th of equal names (k from 0). While
// the harness lives, log lines are kept for "log" (errors also go to standard error), so standard
// output carries answers only.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/clock.h"

namespace klonkaro {

class GameObject;
class SdlBackend;
class VirtualPads;
class World;
using Json = nlohmann::json;

class Harness {
 public:
  Harness(World& world, double fps);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Commands until "quit", the game's quit request or the end of input. Bad content met by a
  // frame (ContentError) is answered, then thrown on.
  void Run(std::istream& in, std::ostream& out);
  // One command line; its answer.
  Json Execute(std::string_view line);

  void RunFrames(uint64_t count);
  // False with the reason in `error`.
  bool Screenshot(const std::string& file, std::string& error);

  // "Root/Child[1]/Leaf": the path Resolve takes back to this object.
  static std::string PathOf(const GameObject& object);
  // The object at a path PathOf wrote, also where names hold a '/', or at any path World::Find
  // takes; none when nothing is there.
  static GameObject* Resolve(World& world, std::string_view path);

 private:
  Json Dispatch(const Json& command);
  Json Frames(const Json& c);
  Json Seconds(const Json& c);
  Json Key(const Json& c);
  Json Pad(const Json& c);
  Json PadPlug(const Json& c);
  Json TouchCommand(const Json& c);
  Json Tap(const Json& c);
  Json RectCommand(const Json& c);
  Json Get(const Json& c);
  Json Find(const Json& c);
  Json Dump(const Json& c);
  Json Store(const Json& c);
  Json LogLines(const Json& c);
  Json ScreenshotCommand(const Json& c);
  Json AutopilotCommand(const Json& c);
  GameObject& Object(const Json& c) const;
  Json FrameAnswer();

  World& world_;
  ManualClock clock_;
  double frameSeconds_;
  std::unique_ptr<SdlBackend> offscreen_;
  std::unique_ptr<VirtualPads> virtualPads_;
  std::vector<LogLine> log_;
  size_t droppedLines_ = 0;
  Log::Sink previousSink_;
  bool quit_ = false;
};

}  // namespace klonkaro
