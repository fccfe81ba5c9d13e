#pragma once
// Every component declares its content fields once, in Reflect(Visitor&):
//
//   void Reflect(Visitor& v) override { Base::Reflect(v); v.Field("punchForce", punchForce); ... }
//
// That one list drives loading from content (JSON), Instantiate's deep copy (with references inside
// the copy remapped to the copy) and state dumps for tests and the harness. Fields must be members
// (the copy reads the source's fields through their addresses); Transform is copied apart.
//
// Supported field types: bool, int, int64_t, float, double, std::string, Vector2, Vector3,
// Quaternion, Color, Rect, enums (by name; flag sets as a list of names: each reflected enum
// declares its names beside it, see platform/core/enum_names.h), Ref<T> to GameObject, Transform
// or a component type, std::vector of any of these, and records (structs with a
// `void Reflect(Visitor&)` member).
// The file that defines Reflect must see the complete type of every referenced component.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/core/quaternion.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class GameObject;
class Object;
class Transform;
struct FieldType;
class ReadContext;
class CopyContext;
using Json = nlohmann::json;

class Visitor {
 public:
  virtual ~Visitor() = default;
  template <class T>
  void Field(std::string_view name, T& value);
  virtual void Visit(std::string_view name, void* value, const FieldType& type) = 0;
};

// How one C++ type is read from content, written out and copied.
struct FieldType {
  const char* name;
  void (*read)(void* value, const Json& json, ReadContext& ctx);
  void (*write)(const void* value, Json& json);
  void (*copy)(void* dst, const void* src, CopyContext& ctx);
};

template <class T>
const FieldType& FieldTypeOf();

// ---- implementation details of the templates ------------------------------------------------
namespace reflect_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<Visitor&>()))>>
    : std::true_type {};

// Non-template helpers over the JSON value, defined in reflect.cpp so that this header does not
// need the whole JSON library.
int64_t ReadInteger(const Json& json, ReadContext& ctx);
int64_t ReadEnum(const Json& json, const EnumNamesView& names, ReadContext& ctx);
void WriteEnum(int64_t value, const EnumNamesView& names, Json& json);
size_t ReadListSize(const Json& json, ReadContext& ctx);
const Json& ListItem(const Json& json, size_t index);
void PushListItem(Json& json, const void* value, const FieldType& type);
void BeginList(Json& json);
void ReadListItem(void* value, const Json& json, size_t index, const FieldType& type, ReadContext& ctx);

using ReflectFn = void (*)(void* record, Visitor& v);
void ReadRecord(void* record, ReflectFn fn, const Json& json, ReadContext& ctx);
void WriteRecord(const void* record, ReflectFn fn, Json& json);
void CopyRecord(void* dst, const void* src, ReflectFn fn, CopyContext& ctx);

// References: content names a target by path ("#/Child/Grandchild", "#" for the file's root) or
// a template by name ("@templates/Fighter"); resolution waits until the whole file is built.
using ResolveFn = void* (*)(GameObject& target);  // null when the object lacks the component
using AssignFn = void (*)(void* ref, void* target);
void ReadRef(void* ref, ResolveFn resolve, AssignFn assign, const Json& json, ReadContext& ctx);
void WriteRef(const Object* target, Json& json);
const Object* RemapRef(const Object* target, CopyContext& ctx);

// G is GameObject; a parameter only so that this header needs it complete at instantiation.
template <class T, class G = GameObject>
void* ResolveTarget(G& go) {
  if constexpr (std::is_same_v<T, G>) {
    return &go;
  } else {
    return go.template GetComponent<T>();
  }
}

template <class T>
const FieldType& MakeType() {
  using reflect_detail::IsRecord;
  using reflect_detail::IsRef;
  using reflect_detail::IsVector;
  if constexpr (std::is_enum_v<T>) {
    static const FieldType type{
        "enum",
        [](void* v, const Json& j, ReadContext& c) {
          *static_cast<T*>(v) = static_cast<T>(ReadEnum(j, EnumNamesOf<T>(), c));
        },
        [](const void* v, Json& j) {
          WriteEnum(static_cast<int64_t>(*static_cast<const T*>(v)), EnumNamesOf<T>(), j);
        },
        [](void* d, const void* s, CopyContext&) { *static_cast<T*>(d) = *static_cast<const T*>(s); }};
    return type;
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for flags");
    static const FieldType type{"list",
                                [](void* v, const Json& j, ReadContext& c) {
                                  auto& vec = *static_cast<T*>(v);
                                  size_t n = ReadListSize(j, c);
                                  vec.clear();
                                  vec.resize(n);
                                  for (size_t i = 0; i < n; ++i)
                                    ReadListItem(&vec[i], j, i, FieldTypeOf<E>(), c);
                                },
                                [](const void* v, Json& j) {
                                  BeginList(j);
                                  for (auto& e : *static_cast<const T*>(v))
                                    PushListItem(j, &e, FieldTypeOf<E>());
                                },
                                [](void* d, const void* s, CopyContext& c) {
                                  auto& dst = *static_cast<T*>(d);
                                  auto& src = *static_cast<const T*>(s);
                                  dst.clear();
                                  dst.resize(src.size());
                                  for (size_t i = 0; i < src.size(); ++i)
                                    FieldTypeOf<E>().copy(&dst[i], &src[i], c);
                                }};
    return type;
  } else if constexpr (IsRef<T>::value) {
    using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
    static const FieldType type{
        "reference",
        [](void* v, const Json& j, ReadContext& c) {
          ReadRef(
              v, &ResolveTarget<Target>,
              [](void* ref, void* target) { static_cast<T*>(ref)->Reset(static_cast<Target*>(target)); }, j,
              c);
        },
        [](const void* v, Json& j) { WriteRef(static_cast<const T*>(v)->get(), j); },
        [](void* d, const void* s, CopyContext& c) {
          const Target* target = static_cast<const T*>(s)->get();
          const Object* mapped = RemapRef(target, c);
          static_cast<T*>(d)->Reset(const_cast<Target*>(static_cast<const Target*>(mapped)));
        }};
    return type;
  } else if constexpr (IsRecord<T>::value) {
    static const FieldType type{
        "record",
        [](void* v, const Json& j, ReadContext& c) {
          ReadRecord(
              v, [](void* r, Visitor& vis) { static_cast<T*>(r)->Reflect(vis); }, j, c);
        },
        [](const void* v, Json& j) {
          WriteRecord(
              v, [](void* r, Visitor& vis) { static_cast<T*>(r)->Reflect(vis); }, j);
        },
        [](void* d, const void* s, CopyContext& c) {
          CopyRecord(
              d, s, [](void* r, Visitor& vis) { static_cast<T*>(r)->Reflect(vis); }, c);
        }};
    return type;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be reflected");
  }
}

}  // namespace reflect_detail

// Built-in types, defined in reflect.cpp.
template <>
const FieldType& FieldTypeOf<bool>();
template <>
const FieldType& FieldTypeOf<int>();
template <>
const FieldType& FieldTypeOf<int64_t>();
template <>
const FieldType& FieldTypeOf<float>();
template <>
const FieldType& FieldTypeOf<double>();
template <>
const FieldType& FieldTypeOf<std::string>();
template <>
const FieldType& FieldTypeOf<Vector2>();
template <>
const FieldType& FieldTypeOf<Vector3>();
template <>
const FieldType& FieldTypeOf<Quaternion>();
template <>
const FieldType& FieldTypeOf<Color>();
template <>
const FieldType& FieldTypeOf<Rect>();

template <class T>
const FieldType& FieldTypeOf() {
  return reflect_detail::MakeType<T>();
}

template <class T>
void Visitor::Field(std::string_view name, T& value) {
  Visit(name, &value, FieldTypeOf<T>());
}

}  // namespace klonkaro

#include "platform/engine/game_object.h"
