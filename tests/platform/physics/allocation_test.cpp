// Counts heap allocations (ours through operator new, Bullet's through its allocator hook) over
// warmed-up steps in which contacts begin and are dispatched.

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
bool counting = false;
long newCalls = 0;
long bulletCalls = 0;

void* BulletAlloc(size_t size) {
  if (counting) ++bulletCalls;
  return std::malloc(size);
}
void BulletFree(void* p) {
  std::free(p);
}
}  // namespace

// GCC sees malloc/free through the inlined operators and takes them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (counting) ++newCalls;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace klonkaro {
namespace {

class AllocationTest : public PhysicsTest {};

struct BeginCounter final : Component {
  int* begins = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    *begins += c.contactCount() > 0 && c.rigidbody() == nullptr;
  }
};

TEST_F(AllocationTest, WarmedUpStepsWithContactBeginsDoNotAllocate) {
  btAlignedAllocSetCustom(BulletAlloc, BulletFree);
  Floor();
  std::vector<GameObject*> balls;
  int begins = 0;
  for (int i = 0; i < 8; ++i) {
    GameObject& ball = Ball("Ball", {i * 1.5f, 1.0f + 0.1f * i, 0}, 0.5f);
    ball.AddComponent<BeginCounter>().begins = &begins;
    balls.push_back(&ball);
  }
  // Each cycle every ball is lifted, falls and lands: one begin per ball and side.
  auto cycle = [&] {
    for (GameObject* b : balls) b->transform().Translate({0, 1.0f, 0});
    Step(40);
  };
  for (int i = 0; i < 3; ++i) cycle();
  begins = 0;
  counting = true;
  for (int i = 0; i < 3; ++i) cycle();
  counting = false;
  btAlignedAllocSetCustom(std::malloc, std::free);
  EXPECT_EQ(begins, 3 * 8);
  EXPECT_EQ(newCalls, 0);
  EXPECT_EQ(bulletCalls, 0);
}

}  // namespace
}  // namespace klonkaro
