/*
 * Builds a scene object around its Transform, adds components and switches the object on or off.
 * The object's own flag and its effective state, which depends on the parents, are kept apart, and
 * the World is called on to carry a change through. Parent, child and path queries all go through
 * the Transform.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace klonkaro {

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate) {
  // The Transform goes in first and so holds slot 0 of components_; World::CloneAll relies on that
  // and starts copying at slot 1.
  auto t = std::make_unique<Transform>();
  static const int kTransformClass = ComponentTypes::IdOf(*t);
  t->typeId_ = kTransformClass;
  t->gameObject_ = this;
  t->transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (isTemplate_ || destroyPending_) return;
  GameObject* p = parent();
  // Under an inactive parent only the flag changes, because the effective state stays inactive
  // either way.
  bool parentActive = !p || p->activeInHierarchy_;
  if (!parentActive) return;
  if (active) {
    world_->Activate(*this);
  } else {
    world_->Deactivate(*this);
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  c.transform_ = transform_;
  c.typeId_ = ComponentTypes::IdOf(c);
  components_.push_back(std::move(component));
  if (!isTemplate_) world_->index_.Add(c);
  if (activeInHierarchy_) {
    c.awake_ = true;
    c.Awake();
    // Awake may disable or destroy the component or deactivate the object, so all three are tested
    // again.
    if (c.enabled_ && activeInHierarchy_ && !c.destroyPending_) world_->EnableComponent(c);
  }
  return c;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (GameObject* g = parent(); g; g = g->parent()) p = g->name_ + "/" + p;
  return p;
}

int GameObject::childCount() const {
  return transform_->childCount();
}
GameObject* GameObject::child(int index) const {
  Transform* t = transform_->GetChild(index);
  return t ? &t->gameObject() : nullptr;
}
GameObject* GameObject::parent() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

}  // namespace klonkaro
