#pragma once
// Colliders of one kind and size share one Bullet shape. The step reads a body's shape for its
// bounds and every contact test: a crowd of like fighters then keeps a few shapes warm in the
// cache rather than one per collider. Nothing changes a shape once built (a collider whose size
// changes takes another one), so owners never see each other's changes. A shape is freed with
// its last owner.

#include <LinearMath/btVector3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/physics/bullet_pool.h"

class btCollisionShape;

namespace klonkaro {

class SharedShapes {
 public:
  using Ptr = std::shared_ptr<btCollisionShape>;

  // A Shape built from these arguments (floats and vectors), shared with every other request
  // of the same kind and the same values.
  template <class Shape, class... Sizes>
  static Ptr Get(const Sizes&... sizes) {
    Key key{typeid(Shape), {}};
    size_t n = 0;
    (Put(key, n, sizes), ...);
    if (Ptr shape = Find(key)) return shape;
    return Keep(key, BulletPool::MakeShape<Shape>(sizes...));
  }

  // Shapes alive now, for tests and tools.
  static size_t count();

 private:
  struct Key {
    std::type_index kind;
    std::array<uint32_t, 4> bits;  // the sizes, see Put
    bool operator<(const Key& other) const {
      return kind != other.kind ? kind < other.kind : bits < other.bits;
    }
  };
  // Its bit pattern: exact, and ordered even for a NaN.
  static void Put(Key& key, size_t& n, float size) { std::memcpy(&key.bits.at(n++), &size, sizeof size); }
  static void Put(Key& key, size_t& n, const btVector3& size) {
    for (int axis = 0; axis < 3; ++axis) Put(key, n, size[axis]);
  }
  static std::map<Key, std::weak_ptr<btCollisionShape>>& table();
  static Ptr Find(const Key& key);
  static Ptr Keep(const Key& key, BulletPool::ShapePtr shape);
};

}  // namespace klonkaro
