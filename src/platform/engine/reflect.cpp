/*
 * Moves reflected fields between C++ values and JSON, and from one component to another. A reflect
 * function presents its fields in a fixed order to a Visitor, which reads, writes, collects or
 * copies each one through the function pointers of its FieldType. Reading keeps the path of field
 * names in the ReadContext for error messages and sets object references aside until ResolveRefs
 * looks them up. Copying walks the source, then the destination, and pairs fields by position,
 * while CopyContext redirects references.
 */
#include "platform/engine/reflect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/content.h"
#include "platform/engine/reflect_context.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

double ReadNumber(const Json& j, ReadContext& c) {
  if (!j.is_number()) c.Fail("expected a number");
  double v = j.get<double>();
  // ContentJson::Parse turns a literal beyond a double, such as 1e999, into an infinity; it is
  // refused here, where the field's path is known.
  if (!std::isfinite(v)) c.Fail("number out of range");
  return v;
}

// Vectors and colours are arrays of numbers (colours also "#RRGGBB" / "#RRGGBBAA").
template <size_t N>
void ReadFloats(float (&out)[N], const Json& j, ReadContext& c, size_t minCount = N) {
  // A shorter array passes only where the caller lowers minCount, and the missing entries keep
  // what the caller had put in out.
  if (!j.is_array() || j.size() < minCount || j.size() > N)
    c.Fail("expected an array of " + std::to_string(N) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(ReadNumber(j[i], c));
}

Color ParseHexColor(const std::string& s, ReadContext& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
    c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  uint32_t v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char ch = s[i];
    int d = ch >= '0' && ch <= '9'   ? ch - '0'
            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                     : -1;
    if (d < 0) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Each digit moves the earlier ones up four bits, so the first character ends up highest.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // Without an alpha pair the colour is opaque: "#FF8000" gives 0xFF8000 and becomes 0xFF8000FF,
  // the same layout as the nine-character form.
  if (s.size() == 7) v = (v << 8) | 0xff;
  return Color::FromHex(v);
}

// Makes the FieldType of a type that is copied by plain assignment; it holds no references, so its
// copy ignores the CopyContext.
template <class T>
FieldType Simple(const char* name, void (*read)(void*, const Json&, ReadContext&),
                 void (*write)(const void*, Json&)) {
  return FieldType{name, read, write, [](void* d, const void* s, CopyContext&) {
                     *static_cast<T*>(d) = *static_cast<const T*>(s);
                   }};
}

// Collects the addresses of a source's fields, in Reflect order.
class FieldCollector final : public Visitor {
 public:
  // The list belongs to the caller and is emptied first, so one buffer can serve many copies in
  // turn.
  explicit FieldCollector(std::vector<std::pair<void*, const FieldType*>>& out) : fields(out) {
    fields.clear();
  }
  std::vector<std::pair<void*, const FieldType*>>& fields;
  void Visit(std::string_view, void* value, const FieldType& type) override {
    fields.push_back({value, &type});
  }
};

// Copies each field from the collected source addresses, in the same order.
class FieldApplier final : public Visitor {
 public:
  FieldApplier(const std::vector<std::pair<void*, const FieldType*>>& src, CopyContext& ctx)
      : src_(src), ctx_(ctx) {}
  void Visit(std::string_view, void* value, const FieldType& type) override {
    // Both walks must present the same fields in the same order. Types are compared by address,
    // and a field whose partner is absent or of another type is left alone. The index advances
    // even then, so later fields stay paired.
    if (index_ < src_.size() && src_[index_].second == &type) type.copy(value, src_[index_].first, ctx_);
    ++index_;
  }

 private:
  const std::vector<std::pair<void*, const FieldType*>>& src_;
  CopyContext& ctx_;
  size_t index_ = 0;
};

class JsonReader final : public Visitor {
 public:
  JsonReader(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}
  void Visit(std::string_view name, void* value, const FieldType& type) override {
    auto it = json_.find(std::string(name));
    // A key that is absent leaves the member as it was, so defaults set in C++ stand.
    if (it == json_.end()) return;
    used_.insert(std::string(name));
    // The name stays on the path while the value is read, so a failure deep inside a nested record
    // or list reports the whole way down.
    ctx_.PushField(name);
    type.read(value, *it, ctx_);
    ctx_.PopField();
  }
  const std::set<std::string>& used() const { return used_; }

 private:
  const Json& json_;
  ReadContext& ctx_;
  std::set<std::string> used_;
};

class JsonWriter final : public Visitor {
 public:
  explicit JsonWriter(Json& json) : json_(json) {}
  void Visit(std::string_view name, void* value, const FieldType& type) override {
    // Indexing creates the key with a null value, which write then fills in place.
    type.write(value, json_[std::string(name)]);
  }

 private:
  Json& json_;
};

}  // namespace

// ---- built-in field types --------------------------------------------------------------------

template <>
const FieldType& FieldTypeOf<bool>() {
  // The static is built on the first call and shared afterwards, so its address stands for the
  // type; FieldApplier's comparison depends on this. The other built-in types do the same.
  static const FieldType t = Simple<bool>(
      "bool",
      [](void* v, const Json& j, ReadContext& c) {
        // The integers 0 and 1 are accepted besides true and false; 2, 1.0 and "true" in quotes
        // fail.
        if (j.is_boolean()) {
          *static_cast<bool*>(v) = j.get<bool>();
        } else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
          *static_cast<bool*>(v) = j.get<int64_t>() == 1;
        } else {
          c.Fail("expected true or false");
        }
      },
      [](const void* v, Json& j) { j = *static_cast<const bool*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<int>() {
  static const FieldType t = Simple<int>(
      "int",
      [](void* v, const Json& j, ReadContext& c) {
        int64_t x = reflect_detail::ReadInteger(j, c);
        // The range is tested on the 64-bit value, before the cast could cut it down: 2147483648
        // fails instead of turning negative.
        if (x < INT32_MIN || x > INT32_MAX) c.Fail("integer out of range");
        *static_cast<int*>(v) = static_cast<int>(x);
      },
      [](const void* v, Json& j) { j = *static_cast<const int*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<int64_t>() {
  static const FieldType t = Simple<int64_t>(
      "int64",
      [](void* v, const Json& j, ReadContext& c) {
        *static_cast<int64_t*>(v) = reflect_detail::ReadInteger(j, c);
      },
      [](const void* v, Json& j) { j = *static_cast<const int64_t*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<float>() {
  static const FieldType t = Simple<float>(
      "float",
      [](void* v, const Json& j, ReadContext& c) {
        *static_cast<float*>(v) = static_cast<float>(ReadNumber(j, c));
      },
      [](const void* v, Json& j) { j = *static_cast<const float*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<double>() {
  static const FieldType t = Simple<double>(
      "double", [](void* v, const Json& j, ReadContext& c) { *static_cast<double*>(v) = ReadNumber(j, c); },
      [](const void* v, Json& j) { j = *static_cast<const double*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<std::string>() {
  static const FieldType t = Simple<std::string>(
      "string",
      [](void* v, const Json& j, ReadContext& c) {
        if (!j.is_string()) c.Fail("expected a string");
        *static_cast<std::string*>(v) = j.get<std::string>();
      },
      [](const void* v, Json& j) { j = *static_cast<const std::string*>(v); });
  return t;
}

template <>
const FieldType& FieldTypeOf<Vector2>() {
  static const FieldType t = Simple<Vector2>(
      "Vector2",
      [](void* v, const Json& j, ReadContext& c) {
        float f[2] = {};
        ReadFloats(f, j, c);
        *static_cast<Vector2*>(v) = {f[0], f[1]};
      },
      [](const void* v, Json& j) {
        auto& x = *static_cast<const Vector2*>(v);
        j = Json::array({x.x, x.y});
      });
  return t;
}

template <>
const FieldType& FieldTypeOf<Vector3>() {
  static const FieldType t = Simple<Vector3>(
      "Vector3",
      [](void* v, const Json& j, ReadContext& c) {
        float f[3] = {};
        ReadFloats(f, j, c);  // two numbers would silently lift a position off the plane
        *static_cast<Vector3*>(v) = {f[0], f[1], f[2]};
      },
      [](const void* v, Json& j) {
        auto& x = *static_cast<const Vector3*>(v);
        j = Json::array({x.x, x.y, x.z});
      });
  return t;
}

template <>
const FieldType& FieldTypeOf<Quaternion>() {
  static const FieldType t = Simple<Quaternion>(
      "Quaternion",
      [](void* v, const Json& j, ReadContext& c) {
        float f[4] = {};
        // The numbers need not form a unit quaternion: [0, 0, 0, 2] is normalized to [0, 0, 0, 1].
        ReadFloats(f, j, c);
        *static_cast<Quaternion*>(v) = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
      },
      [](const void* v, Json& j) {
        auto& x = *static_cast<const Quaternion*>(v);
        j = Json::array({x.x, x.y, x.z, x.w});
      });
  return t;
}

template <>
const FieldType& FieldTypeOf<Color>() {
  static const FieldType t = Simple<Color>(
      "Color",
      [](void* v, const Json& j, ReadContext& c) {
        if (j.is_string()) {
          *static_cast<Color*>(v) = ParseHexColor(j.get<std::string>(), c);
          return;
        }
        // Alpha starts at 1 and three numbers are enough, so [1, 0.5, 0] reads as an opaque 1,
        // 0.5, 0, 1.
        float f[4] = {0, 0, 0, 1};
        ReadFloats(f, j, c, 3);
        *static_cast<Color*>(v) = {f[0], f[1], f[2], f[3]};
      },
      [](const void* v, Json& j) {
        auto& x = *static_cast<const Color*>(v);
        j = Json::array({x.r, x.g, x.b, x.a});
      });
  return t;
}

template <>
const FieldType& FieldTypeOf<Rect>() {
  static const FieldType t = Simple<Rect>(
      "Rect",
      [](void* v, const Json& j, ReadContext& c) {
        float f[4] = {};
        ReadFloats(f, j, c);
        *static_cast<Rect*>(v) = {f[0], f[1], f[2], f[3]};
      },
      [](const void* v, Json& j) {
        auto& x = *static_cast<const Rect*>(v);
        j = Json::array({x.x, x.y, x.width, x.height});
      });
  return t;
}

// ---- helpers for the templates ---------------------------------------------------------------

namespace reflect_detail {

int64_t ReadInteger(const Json& j, ReadContext& c) {
  // This comes first because is_number_integer is true for unsigned values as well, and
  // get<int64_t> would turn one above INT64_MAX negative.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    c.Fail("integer out of range");
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d)) c.Fail("number out of range");
    // Whole numbers in float spelling count as integers: 1e3 reads as 1000, while 3.5 falls
    // through to the failure below. The bound lies under 2^53, about 9.007e15, up to which a
    // double holds whole numbers exactly.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
  }
  c.Fail("expected an integer");
}

namespace {
std::string AllowedNames(const EnumNamesView& names) {
  std::string s;
  for (size_t i = 0; i < names.count; ++i) {
    if (names.flags && names.values[i] == 0) continue;  // "None" is the empty list
    if (!s.empty()) s += ", ";
    s += names.names[i];
  }
  return s;
}
int64_t ReadEnumName(const Json& j, const EnumNamesView& names, ReadContext& c) {
  std::string kind = names.flags ? "a list of names out of: " : "one of the names: ";
  if (!j.is_string()) c.Fail("expected " + kind + AllowedNames(names) + " (not " + j.dump() + ")");
  const auto& s = j.get_ref<const std::string&>();
  for (size_t i = 0; i < names.count; ++i)
    if (names.names[i] == s) return names.values[i];
  c.Fail("unknown name \"" + s + "\"; allowed: " + AllowedNames(names));
}
}  // namespace

// Plain enums are one name; flags a list of names, ORed.
int64_t ReadEnum(const Json& j, const EnumNamesView& names, ReadContext& c) {
  if (!names.flags) return ReadEnumName(j, names, c);
  if (!j.is_array())
    c.Fail("expected a list of names out of: " + AllowedNames(names) + " (not " + j.dump() + ")");
  // An empty list reads as 0, and repeating a name changes nothing because the values are ORed.
  int64_t v = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    // The index goes on the path as its own step, so a bad second name in a field "tags" is
    // reported at "tags[1]".
    c.PushField("[" + std::to_string(i) + "]");
    v |= ReadEnumName(j[i], names, c);
    c.PopField();
  }
  return v;
}

// A value without a name is written as its number: a dump shows it, reading it back fails.
void WriteEnum(int64_t value, const EnumNamesView& names, Json& j) {
  if (!names.flags) {
    // Where two names share a value, the first in the table is written.
    for (size_t i = 0; i < names.count; ++i)
      if (names.values[i] == value) {
        j = std::string(names.names[i]);
        return;
      }
    j = value;
    return;
  }
  j = Json::array();
  int64_t left = value;
  // Goes through the set bits from the lowest up and clears those that have a name. With names for
  // 1 and 4 only, the value 13 gives these two names and leaves 8, which is appended as a number.
  // A name for several bits at once is not used here, since each comparison is with a single bit.
  for (int bit = 0; bit < 63 && left; ++bit) {
    int64_t b = int64_t{1} << bit;
    if (!(left & b)) continue;
    for (size_t i = 0; i < names.count; ++i)
      if (names.values[i] == b) {
        j.push_back(std::string(names.names[i]));
        left &= ~b;
        break;
      }
  }
  if (left) j.push_back(left);
}

size_t ReadListSize(const Json& j, ReadContext& c) {
  if (!j.is_array()) c.Fail("expected a list");
  return j.size();
}
// The index must be below the size from ReadListSize; the const operator[] does not check it.
const Json& ListItem(const Json& j, size_t index) {
  return j[index];
}
void BeginList(Json& j) {
  j = Json::array();
}
void PushListItem(Json& j, const void* value, const FieldType& type) {
  Json item;
  type.write(value, item);
  j.push_back(std::move(item));
}
void ReadListItem(void* value, const Json& j, size_t index, const FieldType& type, ReadContext& c) {
  c.PushField("[" + std::to_string(index) + "]");
  type.read(value, j[index], c);
  c.PopField();
}

void ReadRecord(void* record, ReflectFn fn, const Json& j, ReadContext& c) {
  // A null would otherwise pass as a record with no fields given, since it has no keys to look up
  // or to reject.
  if (!j.is_object()) c.Fail("expected an object");
  ReadFields(record, fn, j, c);
}
void WriteRecord(const void* record, ReflectFn fn, Json& j) {
  j = Json::object();
  JsonWriter w(j);
  // One reflect function serves reading and writing, so it takes a mutable record; JsonWriter
  // hands the address to write as const, which makes the cast harmless here.
  fn(const_cast<void*>(record), w);
}
void CopyRecord(void* dst, const void* src, ReflectFn fn, CopyContext& c) {
  std::vector<std::pair<void*, const FieldType*>> fields;  // records nest: own scratch
  FieldCollector collector(fields);
  // Source addresses are gathered first, then the same function runs on the destination and each
  // field takes the entry at its own position.
  fn(const_cast<void*>(src), collector);
  FieldApplier applier(collector.fields, c);
  fn(dst, applier);
}

void ReadRef(void* ref, ResolveFn resolve, AssignFn assign, const Json& j, ReadContext& c) {
  if (j.is_null()) {
    assign(ref, nullptr);
    return;
  }
  if (!j.is_string()) c.Fail("expected a reference (\"#/path\" or \"@template\")");
  // The target may not have been built yet, so only the text and the address of the reference are
  // kept. The reference must therefore stay at that address until ResolveRefs has run.
  c.DeferRef(ref, j.get<std::string>(), resolve, assign);
}

void WriteRef(const Object* target, Json& j) {
  if (!target) {
    j = nullptr;
    return;
  }
  if (auto* go = dynamic_cast<const GameObject*>(target)) {
    j = go->path();
  } else if (auto* comp = dynamic_cast<const Component*>(target)) {
    // A component is written as its object's path and its type name, in the form
    // "Root/Child:Type".
    j = comp->gameObject().path() + ":" + std::string(comp->typeName());
  }
}

// Null stays null, and a target outside the copied set comes back unchanged.
const Object* RemapRef(const Object* target, CopyContext& c) {
  return target ? c.Remap(target) : nullptr;
}

}  // namespace reflect_detail

// ---- contexts --------------------------------------------------------------------------------

std::string ReadContext::Where() const {
  std::string w = file_;
  if (!objectPath_.empty()) w += ": object \"" + objectPath_ + "\"";
  if (!fields_.empty()) {
    w += ": field \"";
    for (size_t i = 0; i < fields_.size(); ++i) {
      // Names are joined by dots but indices are not, which gives for example: field
      // "items[2].name".
      if (i && fields_[i][0] != '[') w += ".";
      w += fields_[i];
    }
    w += "\"";
  }
  return w;
}

// Always throws, so readers can end on it without returning a value and needn't test for failure
// after it.
void ReadContext::Fail(std::string_view what) const {
  throw ContentError(Where() + ": " + std::string(what));
}

void ReadContext::DeferRef(void* ref, std::string path, reflect_detail::ResolveFn resolve,
                           reflect_detail::AssignFn assign) {
  // The location is stored as text now, because the path will have moved on by the time the
  // reference is resolved.
  pending_.push_back({ref, std::move(path), resolve, assign, Where()});
}

void ReadContext::ResolveRefs(GameObject& fileRoot) {
  // The list is moved out before the loop, so a failure leaves no stale addresses waiting in the
  // context.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    GameObject* target = nullptr;
    const std::string& path = p.path;
    if (path == "#" || path == "#/") {
      target = &fileRoot;
    } else if (path.rfind("#/", 0) == 0) {
      // The path is looked up without its "#/", so "#/Door/Handle" searches for "Door/Handle" from
      // the file's root object.
      Transform* t = fileRoot.transform().Find(std::string_view(path).substr(2));
      target = t ? &t->gameObject() : nullptr;
    } else if (path.rfind("@", 0) == 0 && content_) {
      target = &content_->Template(std::string_view(path).substr(1));
    } else {
      throw ContentError(p.where + ": a reference is \"#/path/in/file\" or \"@template\", not \"" + path +
                         "\"");
    }
    if (!target) throw ContentError(p.where + ": missing reference \"" + path + "\"");
    // The resolver picks what the field refers to out of the object found; null means that the
    // object exists but lacks the wanted component.
    void* resolved = p.resolve(*target);
    if (!resolved) throw ContentError(p.where + ": \"" + path + "\" has no component of the referenced type");
    p.assign(p.ref, resolved);
  }
}

void ReadFields(void* target, reflect_detail::ReflectFn reflect, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> ignoredKeys) {
  JsonReader reader(json, ctx);
  reflect(target, reader);
  // Once the known fields are read, a key that is neither used nor ignored is an error, so a
  // misspelt name can't pass silently as a default value.
  for (auto& [key, value] : json.items()) {
    bool ignored = false;
    for (auto k : ignoredKeys) ignored |= k == key;
    if (ignored || reader.used().count(key)) continue;
    ctx.PushField(key);
    ctx.Fail("unknown field");
  }
}

Json WriteFields(Component& component) {
  Json j = Json::object();
  JsonWriter w(j);
  component.Reflect(w);
  return j;
}

void CopyContext::Seal() {
  // Pairs sort by the original's address first, which is the order Remap searches in; a Map after
  // this call would break it.
  std::sort(map_.begin(), map_.end());
}

const Object* CopyContext::Remap(const Object* original) const {
  auto it = std::lower_bound(
      map_.begin(), map_.end(), original,
      [](const std::pair<const Object*, Object*>& e, const Object* o) { return e.first < o; });
  // The search stops at the first address not below the one wanted, which may belong to another
  // object, hence the equality test. With no entry the original is returned, so a copy goes on
  // referring to the same outside object.
  return it != map_.end() && it->first == original ? it->second : original;
}

// Both components must be of the same class, or their fields would not pair up. The source list is
// borrowed from the context and overwritten by each call; nested records use lists of their own
// and leave it intact.
void CopyFields(Component& dst, const Component& src, CopyContext& ctx) {
  FieldCollector collector(ctx.scratch());
  const_cast<Component&>(src).Reflect(collector);
  FieldApplier applier(collector.fields, ctx);
  dst.Reflect(applier);
}

}  // namespace klonkaro
