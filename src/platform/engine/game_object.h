#pragma once
// A scene object: a name, an active flag, a Transform and a list of components.
//
// Live objects belong to the World and take part in the frame loop while active in the hierarchy
// (active themselves and all their ancestors). Template objects (parsed content, see content.h)
// are never active: they are only copied by Instantiate. Destroy is deferred to the end of the
// frame; references to a destroyed object read as none afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/component_types.h"
#include "platform/engine/object.h"

namespace klonkaro {

class Component;
class Transform;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Part of parsed content rather than the live scene.
  bool isTemplate() const { return isTemplate_; }

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  // Awake and OnEnable run at once when the object is active in the hierarchy.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentRegistry::EnsureKnown<T>();
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (IsA<T>(*c)) return ComponentTypes::As<T>(c.get());
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (IsA<T>(*c)) out.push_back(ComponentTypes::As<T>(c.get()));
  }
  // Depth first, this object first; inactive objects only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Path from the scene root ("Root/Child/Grandchild").
  std::string path() const;

  // Hierarchy steps (the Transform holds the hierarchy).
  int childCount() const;
  GameObject* child(int index) const;  // null out of range
  GameObject* parent() const;

 private:
  friend class World;
  friend class Component;
  friend class ComponentIndex;
  friend class Transform;
  GameObject(World& world, std::string name, bool isTemplate);
  template <class T>
  static bool IsA(const Component& c);

  World* world_;
  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyPending_ = false;
  bool surviveReload_ = false;
  int registryIndex_ = -1;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (int i = 0, n = childCount(); i < n; ++i)
    if (auto* t = child(i)->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate_) continue;
    go->GetComponents(out);
    for (int i = go->childCount() - 1; i >= 0; --i) stack.push_back(go->child(i));
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parent()) {
    if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate_) continue;
    if (auto* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace klonkaro

#include "platform/engine/transform.h"

namespace klonkaro {

// Defined once Component is complete (component.h and this header include each other).
template <class T>
bool GameObject::IsA(const Component& c) {
  return ComponentTypes::Is<T>(c, c.typeId_);
}

}  // namespace klonkaro
