/*
 * Reads JSON into template objects kept in the world, and copies scenes from them into play.
 * Template returns a cached object or reads the file and calls Parse, which builds the tree with
 * BuildObject, resolves references and caches the root. BuildObject calls Template again for
 * nested templates, so loading is recursive and loading_ stops cycles. A ReadContext travels along
 * with the current object path and field for error messages. DumpObject goes the other way, from a
 * live tree to JSON.
 */
#include "platform/engine/content.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/file_bytes.h"
#include "platform/engine/content_json.h"
#include "platform/engine/world.h"

namespace klonkaro {

Content::Content(World& world) : world_(world) {
  // The loader captures this, so it must not be called after this Content is gone.
  world.SetSceneLoader([this](World&, const std::string& name) { InstantiateScene(name); });
}

void Content::SetAssetsFolder(std::string folder) {
  folder_ = std::move(folder);
}

std::string Content::ReadText(std::string_view relativePath) const {
  std::string path = folder_ + "/" + std::string(relativePath);
  std::optional<std::string> bytes = ReadFileBytes(path);
  // The file is looked for only after the read failed, just to choose the message.
  if (!bytes)
    throw ContentError(std::string(relativePath) + ": " +
                       (std::filesystem::exists(path)
                            ? "cannot read the file"
                            : "missing from the assets folder \"" + folder_ + "\""));
  return std::move(*bytes);
}

bool Content::Exists(std::string_view name) const {
  // The cache comes first, so a template given to AddTemplate exists without a file.
  if (cache_.count(name)) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(folder_ + "/" + std::string(name) + ".json", error);
}

GameObject& Content::Template(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
  std::string key(name);
  // If A contains B and B contains A, the second request for A finds its name still in the set and
  // throws instead of recursing without end.
  if (!loading_.emplace(key).second) throw ContentError(key + ".json: the template contains itself");
  // Cleared however the load ends, so a failed template fails the same way the next time.
  struct LoadingGuard {
    std::set<std::string, std::less<>>& loading;
    const std::string& key;
    ~LoadingGuard() { loading.erase(key); }
  } guard{loading_, key};
  return Parse(key, ReadText(key + ".json"));
}

GameObject& Content::AddTemplate(std::string name, std::string_view json) {
  if (auto it = cache_.find(name); it != cache_.end()) {
    // The old object is destroyed, so references from earlier Template calls must not be used
    // after a replacement.
    world_.Destroy(*it->second);
    cache_.erase(it);
  }
  return Parse(name, std::string(json));
}

GameObject& Content::Parse(const std::string& name, const std::string& text) {
  std::string file = name + ".json";
  Json json = ContentJson::Parse(text, file);
  ReadContext ctx(this, file);
  // Code after each ctx.Fail relies on it not returning.
  if (!json.is_object()) ctx.Fail("expected an object");
  GameObject* root;
  if (json.contains("objects")) {
    // A scene: a container whose children are the scene's roots.
    const Json& objects = json["objects"];
    if (!objects.is_array()) ctx.Fail("\"objects\" must be a list");
    root = &world_.CreateTemplateObject(name);
    for (const Json& o : objects) BuildObject(o, &root->transform(), ctx, "");
  } else {
    root = &BuildObject(json, nullptr, ctx, "");
  }
  // References wait until the whole tree is built, since a field may name an object that comes
  // later in the file. The cache is filled after that, so a failed load leaves no half-read
  // template in it.
  ctx.ResolveRefs(*root);
  cache_[name] = root;
  return *root;
}

GameObject& Content::BuildObject(const Json& j, Transform* parent, ReadContext& ctx,
                                 const std::string& parentPath) {
  if (!j.is_object()) ctx.Fail("an object must be a JSON object");
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  // "Hands" with the child "Left" gives "Hands/Left". The path goes into error messages.
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.SetObjectPath(path);

  GameObject* go;
  if (j.contains("template")) {
    if (!j["template"].is_string()) ctx.Fail("\"template\" must be a name");
    GameObject& source = Template(j["template"].get<std::string>());
    ctx.SetObjectPath(path);
    go = &world_.Clone(source, parent, true);
    if (!name.empty()) go->SetName(name);
  } else {
    if (name.empty()) ctx.Fail("an object needs a \"name\"");
    go = &world_.CreateTemplateObject(name, parent);
  }

  for (auto& [key, value] : j.items()) {
    static const char* known[] = {"name",     "active",   "transform", "components",
                                  "children", "template", "overrides"};
    bool ok = false;
    for (auto* k : known) ok |= key == k;
    // Unknown keys are errors, so a misspelt "componets" is reported rather than silently ignored.
    if (!ok) {
      ctx.PushField(key);
      ctx.Fail("unknown key");
    }
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
    go->SetActive(j["active"].get<bool>());
  }
  if (j.contains("transform")) {
    ctx.PushField("transform");
    if (!j["transform"].is_object()) ctx.Fail("expected an object");
    ReadFields(
        &go->transform(), [](void* t, Visitor& v) { static_cast<Transform*>(t)->Reflect(v); }, j["transform"],
        ctx);
    ctx.PopField();
  }
  // Overrides are applied before this object's own components and children are added, so they
  // reach only what the template brought along.
  if (j.contains("overrides")) {
    const Json& o = j["overrides"];
    if (!o.is_object()) ctx.Fail("\"overrides\" must be an object");
    for (auto& [key, fields] : o.items()) {
      // Splits at the last colon: "Hands/Left:ActorHand" gives the path "Hands/Left" and the type
      // "ActorHand", and ":ActorBody" gives an empty path, meaning the instance itself. Without a
      // colon the whole key is the path.
      auto colon = key.rfind(':');
      std::string sub = key.substr(0, colon == std::string::npos ? key.size() : colon);
      std::string type = colon == std::string::npos ? "" : key.substr(colon + 1);
      Transform* t = sub.empty() ? &go->transform() : go->transform().Find(sub);
      ctx.SetObjectPath(sub.empty() ? path : path + "/" + sub);
      if (!t) ctx.Fail("override of a missing object");
      Component* target = nullptr;
      // The first match wins, so with two components of one type on an object only the earlier one
      // is overridden. Transform is also matched by identity, whatever its registered name.
      for (auto& c : t->gameObject().components())
        if (c->typeName() == type || (type == "Transform" && c.get() == t)) {
          target = c.get();
          break;
        }
      if (!target) ctx.Fail("override of a missing component \"" + type + "\"");
      if (!fields.is_object()) ctx.Fail("override fields must be an object");
      // The pointer passes through void*, so it must go in as exactly the Component* that the
      // lambda casts back to. The list at the end names keys handled here rather than by Reflect.
      ReadFields(target, [](void* c, Visitor& v) { static_cast<Component*>(c)->Reflect(v); }, fields, ctx,
                 {"enabled"});
      if (fields.contains("enabled") && fields["enabled"].is_boolean())
        target->SetEnabled(fields["enabled"].get<bool>());
    }
    ctx.SetObjectPath(path);
  }
  if (j.contains("components")) ReadComponents(*go, j["components"], ctx);
  if (j.contains("children")) {
    const Json& kids = j["children"];
    if (!kids.is_array()) ctx.Fail("\"children\" must be a list");
    for (const Json& k : kids) BuildObject(k, &go->transform(), ctx, path);
    // Building the children moved the context's path, so it is set back for the caller's later
    // messages.
    ctx.SetObjectPath(path);
  }
  return *go;
}

void Content::ReadComponents(GameObject& go, const Json& list, ReadContext& ctx) {
  if (!list.is_array()) ctx.Fail("\"components\" must be a list");
  for (const Json& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      ctx.Fail("a component needs a \"type\"");
    std::string type = c["type"].get<std::string>();
    if (type == "Transform") ctx.Fail("every object has its Transform already: use \"transform\"");
    auto comp = ComponentRegistry::Create(type);
    if (!comp) ctx.Fail("unknown component \"" + type + "\"");
    // Attached before its fields are read, so Reflect runs on a component that already belongs to
    // its object.
    Component& added = go.AddComponent(std::move(comp));
    // Names the component in error messages while its fields are read; PopField must balance it
    // before the next one.
    ctx.PushField(type);
    ReadFields(&added, [](void* p, Visitor& v) { static_cast<Component*>(p)->Reflect(v); }, c, ctx,
               {"type", "enabled"});
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
      added.SetEnabled(c["enabled"].get<bool>());
    }
    ctx.PopField();
  }
}

void Content::InstantiateScene(std::string_view sceneName) {
  GameObject& scene = Template("scenes/" + std::string(sceneName));
  std::vector<const GameObject*> roots;
  // Only the children are copied, with no parent; the container that Parse made for the scene
  // stays behind as the template.
  for (int i = 0; i < scene.childCount(); ++i) roots.push_back(scene.child(i));
  world_.CloneAll(roots, nullptr, false);
}

GameObject& Resources::Load(std::string_view name) {
  // Looks up Content in the current world, so a world with that service must be current.
  return World::current().Service<Content>().Template("resources/" + std::string(name));
}

bool Resources::Exists(std::string_view name) {
  return World::current().Service<Content>().Exists("resources/" + std::string(name));
}

Json DumpObject(GameObject& go, bool withFields) {
  Json j;
  j["name"] = go.name();
  j["active"] = go.activeSelf();
  Json comps = Json::array();
  for (auto& c : go.components()) {
    Json cj;
    std::string_view type = c->typeName();
    // A component without a registered name is shown as "Transform" if it is one, otherwise as
    // "?".
    cj["type"] = type.empty() ? (dynamic_cast<Transform*>(c.get()) ? "Transform" : "?") : std::string(type);
    // Written only when off, so a missing "enabled" means the component is on.
    if (!c->enabled()) cj["enabled"] = false;
    // Fields go under their own "fields" key, while ReadComponents reads them beside "type", so a
    // dump is not in the form of a content file.
    if (withFields) cj["fields"] = WriteFields(*c);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json kids = Json::array();
  for (int i = 0; i < go.childCount(); ++i) kids.push_back(DumpObject(*go.child(i), withFields));
  if (!kids.empty()) j["children"] = std::move(kids);
  return j;
}

}  // namespace klonkaro
