/*
 * Copies object trees in three passes: build all objects and components, copy the reflected
 * fields, then activate live copies. The CopyContext filled by the first pass maps originals to
 * copies, so the second can point references within the copied set at the copies. Variants with a
 * pose hold activation back until the pose is set.
 */
#include <functional>

#include "platform/core/log.h"
#include "platform/engine/reflect_context.h"
#include "platform/engine/world.h"

namespace klonkaro {

GameObject& World::Clone(const GameObject& original, Transform* parent, bool asTemplate) {
  return *CloneAll({&original}, parent, asTemplate).front();
}

std::vector<GameObject*> World::CloneAll(const std::vector<const GameObject*>& originals, Transform* parent,
                                         bool asTemplate) {
  CopyContext ctx;
  // Field copying waits until all roots are built, since a field may refer to an object that comes
  // later in the tree or under another root.
  std::vector<std::pair<const Component*, Component*>> pairs;

  // First the bare hierarchy, so every reference inside it can be remapped when fields are copied.
  std::function<GameObject&(const GameObject&, Transform*)> build = [&](const GameObject& src,
                                                                        Transform* into) -> GameObject& {
    GameObject& dst = NewObject(src.name(), into, asTemplate);
    dst.activeSelf_ = src.activeSelf_;
    Transform& st = src.transform();
    Transform& dt = dst.transform();
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    ctx.Map(&src, &dst);
    ctx.Map(&st, &dt);
    // Slot 0 is the Transform, which NewObject has made and the lines above have filled.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component& sc = *src.components_[i];
      if (sc.destroyPending_) continue;
      auto dc = ComponentRegistry::CreateLike(sc);
      if (!dc) {
        Log::Error("cannot copy a component of an unknown type on \"" + src.path() + "\"");
        continue;
      }
      dc->gameObject_ = &dst;
      dc->transform_ = &dt;
      dc->typeId_ = sc.typeId_;  // CreateLike makes the same class
      dc->enabled_ = sc.enabled_;
      ctx.Map(&sc, dc.get());
      pairs.push_back({&sc, dc.get()});
      if (!asTemplate) index_.Add(*dc);
      dst.components_.push_back(std::move(dc));
    }
    for (int i = 0; i < src.childCount(); ++i) {
      const GameObject& child = *src.child(i);
      if (!child.destroyPending_) build(child, &dt);
    }
    return dst;
  };

  // Templates and live objects don't mix in one hierarchy: a parent of the other kind is dropped
  // and the copies are made without one.
  if (parent && parent->gameObject().isTemplate() != asTemplate) parent = nullptr;
  std::vector<GameObject*> roots;
  for (const GameObject* original : originals) roots.push_back(&build(*original, parent));
  // Remap bisects the map, so it has to be sorted after the last Map and before the first
  // CopyFields.
  ctx.Seal();
  for (auto& [src, dst] : pairs) CopyFields(*dst, *src, ctx);
  for (GameObject* root : roots) root->transform_->MarkDirty();

  // Every copy exists, with its references, before the first Awake runs.
  if (!asTemplate) {
    for (GameObject* root : roots) {
      GameObject* p = root->parent();
      if (!p || p->activeInHierarchy()) Activate(*root);
    }
  }
  return roots;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, false);
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  // Placed before activation, so Awake and OnEnable see the final pose.
  bool wasActive = original.activeSelf();
  auto& src = const_cast<GameObject&>(original);
  // The copy takes over this flag, so lowering it makes the copy start inactive.
  src.activeSelf_ = false;
  GameObject& copy = Clone(original, parent, false);
  src.activeSelf_ = wasActive;
  copy.transform().SetPositionAndRotation(position, rotation);
  // An inactive original ends here with no change, as the copy's flag is already false; an active
  // one now runs its activation.
  copy.SetActive(wasActive);
  return copy;
}

}  // namespace klonkaro
