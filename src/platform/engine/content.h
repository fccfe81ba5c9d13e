#pragma once
// Content: scenes, templates and resources as JSON files under the assets folder, parsed once into
// template objects and cached, so loading a scene again costs only instantiation.
//
// Names are paths under the assets folder without ".json": "templates/Fighter",
// "resources/levels/Level01"; scenes are "scenes/<name>". An object:
//
//   { "name": "Fighter", "active": true,
//     "transform": { "localPosition": [0, 0, 0], "localEulerAngles": [0, 90, 0], "localScale": [1, 1, 1] },
//     "components": [ { "type": "ActorBody", "enabled": true, "health": 10, "hand": "#/Hands/Left" } ],
//     "children": [ ... ] }
//
// or an instance of another template with overrides, keyed by "path:Type" ("" is the instance):
//
//   { "template": "templates/Fighter", "name": "Enemy", "transform": {...},
//     "overrides": { ":ActorBody": { "health": 5 }, "Hands/Left:ActorHand": { "power": 2 } },
//     "components": [...], "children": [...] }
//
// References name an object of the same file by path from its root ("#/Child/Grandchild", "#" for
// the root) or another template ("@templates/Fighter"); the field's type picks the component.
// A scene file holds { "objects": [ ...root objects ] }. Bad content throws ContentError with a
// message naming the file, the object path and the field.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/reflect_context.h"
#include "platform/engine/world_service.h"

namespace klonkaro {

class GameObject;
class World;

class Content final : public WorldService {
 public:
  explicit Content(World& world);

  // Where content is read from; "assets" beside the program unless told otherwise.
  void SetAssetsFolder(std::string folder);
  const std::string& assetsFolder() const { return folder_; }

  // The parsed template of that name (throws ContentError).
  GameObject& Template(std::string_view name);
  bool Exists(std::string_view name) const;
  // Content from text rather than a file (tests, tools); replaces a cached template of that name.
  GameObject& AddTemplate(std::string name, std::string_view json);
  // Instantiates the scene's root objects into the world.
  void InstantiateScene(std::string_view sceneName);
  // A text file under the assets folder (throws ContentError when missing).
  std::string ReadText(std::string_view relativePath) const;

 private:
  GameObject& Parse(const std::string& name, const std::string& text);
  GameObject& BuildObject(const Json& json, Transform* parent, ReadContext& ctx, const std::string& path);
  void ReadComponents(GameObject& go, const Json& list, ReadContext& ctx);

  World& world_;
  std::string folder_ = "assets";
  std::map<std::string, GameObject*, std::less<>> cache_;
  std::set<std::string, std::less<>> loading_;  // templates being read: the cycle guard
};

// Templates under assets/resources by name ("levels/Level01").
class Resources {
 public:
  static GameObject& Load(std::string_view name);
  static bool Exists(std::string_view name);
};

// The scene tree as JSON (names, active flags, components and, on request, their fields).
Json DumpObject(GameObject& go, bool withFields);

}  // namespace klonkaro
