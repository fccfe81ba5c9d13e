#pragma once
// State carried through reading content and through copying objects.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/reflect.h"

namespace klonkaro {

class Content;

// Bad content: the message names the file, the object path and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReadContext {
 public:
  ReadContext(Content* content, std::string file) : content_(content), file_(std::move(file)) {}

  [[noreturn]] void Fail(std::string_view what) const;

  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  const std::string& objectPath() const { return objectPath_; }
  void PushField(std::string_view name) { fields_.emplace_back(name); }
  void PopField() { fields_.pop_back(); }

  // References are resolved once the whole file is built, against its root object.
  void DeferRef(void* ref, std::string path, reflect_detail::ResolveFn resolve,
                reflect_detail::AssignFn assign);
  void ResolveRefs(GameObject& fileRoot);

 private:
  struct PendingRef {
    void* ref;
    std::string path;
    reflect_detail::ResolveFn resolve;
    reflect_detail::AssignFn assign;
    std::string where;  // object path and field, for the message
  };
  std::string Where() const;

  Content* content_;
  std::string file_;
  std::string objectPath_;
  std::vector<std::string> fields_;
  std::vector<PendingRef> pending_;
};

class CopyContext {
 public:
  // Originals to their copies; references to anything else are kept as they are.
  void Map(const Object* original, Object* copy) { map_.push_back({original, copy}); }
  void Seal();  // call once every pair is in, before Remap
  const Object* Remap(const Object* original) const;
  // Scratch space for copying fields, reused from component to component.
  std::vector<std::pair<void*, const FieldType*>>& scratch() { return scratch_; }

 private:
  std::vector<std::pair<const Object*, Object*>> map_;
  std::vector<std::pair<void*, const FieldType*>> scratch_;
};

// Reads a component's (or record's) fields from a JSON object; keys it did not use are errors.
void ReadFields(void* target, reflect_detail::ReflectFn reflect, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> ignoredKeys = {});
// Every reflected field of a component as JSON (references as paths).
Json WriteFields(Component& component);
// Copies the reflected fields of one component onto another of the same type.
void CopyFields(Component& dst, const Component& src, CopyContext& ctx);

}  // namespace klonkaro
