#include "platform/physics/shared_shapes.h"

#include <btBulletCollisionCommon.h>

namespace klonkaro {

// Never torn down, like the pool: a shape's last owner may go at exit, after statics.
std::map<SharedShapes::Key, std::weak_ptr<btCollisionShape>>& SharedShapes::table() {
  static auto* shapes = new std::map<Key, std::weak_ptr<btCollisionShape>>();
  return *shapes;
}

size_t SharedShapes::count() {
  return table().size();
}

SharedShapes::Ptr SharedShapes::Find(const Key& key) {
  const auto it = table().find(key);
  return it == table().end() ? nullptr : it->second.lock();
}

SharedShapes::Ptr SharedShapes::Keep(const Key& key, BulletPool::ShapePtr shape) {
  Ptr shared(shape.release(), [key](btCollisionShape* s) {
    table().erase(key);
    BulletPool::ShapeDeleter{}(s);
  });
  table()[key] = shared;
  return shared;
}

}  // namespace klonkaro
