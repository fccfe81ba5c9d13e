#include "platform/physics/body_pool.h"

#include <btBulletDynamicsCommon.h>

#include <new>

namespace klonkaro {

namespace {

constexpr size_t kLine = 64;
constexpr size_t kSlotSize = (sizeof(btRigidBody) + kLine - 1) / kLine * kLine;
constexpr size_t kSlotsPerBlock = 64;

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
    for (size_t i = kSlotsPerBlock; i-- > 0;) free_.push_back(bytes + i * kSlotSize);
  }
  void* slot = free_.back();
  free_.pop_back();
  return slot;
}

void BodyPool::Give(void* slot) { free_.push_back(slot); }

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
