#pragma once
// Storage for Bullet's bodies and shapes, packed side by side in large blocks: the step walks
// every body and shape several times, and objects scattered among the game's others cost it
// cache misses. Shared by all worlds (a body exists before it joins one); the engine is
// single-threaded. Freed slots are reused, blocks are kept for the life of the program.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class btCollisionShape;
class btRigidBody;

namespace klonkaro {

class BulletPool {
 public:
  struct BodyDeleter {
    void operator()(btRigidBody* body) const;
  };
  struct ShapeDeleter {
    void operator()(btCollisionShape* shape) const;
  };
  using BodyPtr = std::unique_ptr<btRigidBody, BodyDeleter>;
  using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDeleter>;

  // A body at rest, of the given mass and shape, with no motion state.
  static BodyPtr MakeBody(float mass, btCollisionShape* shape);

  template <class Shape, class... Args>
  static ShapePtr MakeShape(Args&&... args) {
    static_assert(sizeof(Shape) <= kShapeSlot && alignof(Shape) <= kLine, "shape too big for its slot");
    return ShapePtr(::new (shapes().Take()) Shape(std::forward<Args>(args)...));
  }

 private:
  static constexpr size_t kLine = 64;
  static constexpr size_t kShapeSlot = 128;
  struct Block;

  explicit BulletPool(size_t slotSize);
  static BulletPool& bodies();
  static BulletPool& shapes();
  void* Take();
  void Give(void* slot);

  size_t slotSize_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<void*> free_;
};

}  // namespace klonkaro
