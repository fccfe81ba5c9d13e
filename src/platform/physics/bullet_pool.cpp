#include "platform/physics/body_pool.h"

#include <btBulletDynamicsCommon.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace klonkaro {

namespace {

constexpr size_t kLine = 64;
constexpr size_t kSlotSize = (sizeof(btRigidBody) + kLine - 1) / kLine * kLine;
constexpr size_t kSlotsPerBlock = 64;

// A free slot reads as freed memory under AddressSanitizer, as a body freed to the heap would.
void MarkFree(void* slot, bool free) {
#if defined(__SANITIZE_ADDRESS__)
  if (free) {
    __asan_poison_memory_region(slot, kSlotSize);
  } else {
    __asan_unpoison_memory_region(slot, kSlotSize);
  }
#else
  (void)slot;
  (void)free;
#endif
}

}  // namespace

struct BodyPool::Block {
  alignas(kLine) unsigned char bytes[kSlotSize * kSlotsPerBlock];
};

BodyPool& BodyPool::instance() {
  static BodyPool* pool = new BodyPool;  // never torn down: bodies of static worlds may outlive it
  return *pool;
}

void* BodyPool::Take() {
  if (free_.empty()) {
    blocks_.push_back(std::make_unique<Block>());
    unsigned char* bytes = blocks_.back()->bytes;
    // Handed out from the front of the block first.
    for (size_t i = kSlotsPerBlock; i-- > 0;) Give(bytes + i * kSlotSize);
  }
  void* slot = free_.back();
  free_.pop_back();
  MarkFree(slot, false);
  return slot;
}

void BodyPool::Give(void* slot) {
  MarkFree(slot, true);
  free_.push_back(slot);
}

BodyPool::Ptr BodyPool::Create(float mass, btCollisionShape* shape) {
  const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape);
  void* slot = instance().Take();
  return Ptr(::new (slot) btRigidBody(info));
}

void BodyPool::Deleter::operator()(btRigidBody* body) const {
  body->~btRigidBody();
  instance().Give(body);
}

}  // namespace klonkaro
