#include "platform/physics/bullet_pool.h"

#include <btBulletDynamicsCommon.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace klonkaro {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

// A free slot reads as freed memory under AddressSanitizer, as an object freed to the heap would.
void MarkFree(void* slot, size_t size, bool free) {
#if defined(__SANITIZE_ADDRESS__)
  if (free) {
    __asan_poison_memory_region(slot, size);
  } else {
    __asan_unpoison_memory_region(slot, size);
  }
#else
  (void)slot;
  (void)size;
  (void)free;
#endif
}

}  // namespace

struct BulletPool::Block {
  alignas(kLine) unsigned char bytes[kBlockBytes];
};

BulletPool::BulletPool(size_t slotSize) : slotSize_((slotSize + kLine - 1) / kLine * kLine) {}

// Never torn down: bodies and shapes of static worlds may outlive the pools.
BulletPool& BulletPool::bodies() {
  static BulletPool* pool = new BulletPool(sizeof(btRigidBody));
  return *pool;
}

BulletPool& BulletPool::shapes() {
  static BulletPool* pool = new BulletPool(kShapeSlot);
  return *pool;
}

void* BulletPool::Take() {
  if (free_.empty()) {
    blocks_.push_back(std::make_unique<Block>());
    unsigned char* bytes = blocks_.back()->bytes;
    // Handed out from the front of the block first.
    for (size_t i = kBlockBytes / slotSize_; i-- > 0;) Give(bytes + i * slotSize_);
  }
  void* slot = free_.back();
  free_.pop_back();
  MarkFree(slot, slotSize_, false);
  return slot;
}

void BulletPool::Give(void* slot) {
  MarkFree(slot, slotSize_, true);
  free_.push_back(slot);
}

BulletPool::BodyPtr BulletPool::MakeBody(float mass, btCollisionShape* shape) {
  const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape);
  return BodyPtr(::new (bodies().Take()) btRigidBody(info));
}

void BulletPool::BodyDeleter::operator()(btRigidBody* body) const {
  body->~btRigidBody();
  bodies().Give(body);
}

void BulletPool::ShapeDeleter::operator()(btCollisionShape* shape) const {
  shape->~btCollisionShape();
  shapes().Give(shape);
}

}  // namespace klonkaro
