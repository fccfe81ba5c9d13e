#pragma once
// Storage for Bullet rigid bodies, packed side by side in large blocks: the step walks every body
// several times, and bodies scattered among the game's other objects cost it cache misses.
// Shared by all worlds (a body exists before it joins one); the engine is single-threaded. Freed
// slots are reused, blocks are kept for the life of the program.

#include <memory>
#include <vector>

class btCollisionShape;
class btRigidBody;

namespace klonkaro {

class BodyPool {
 public:
  struct Deleter {
    void operator()(btRigidBody* body) const;
  };
  using Ptr = std::unique_ptr<btRigidBody, Deleter>;

  // A body at rest, of the given mass and shape, with no motion state.
  static Ptr Create(float mass, btCollisionShape* shape);

 private:
  struct Block;
  static BodyPool& instance();
  void* Take();
  void Give(void* slot);

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<void*> free_;
};

}  // namespace klonkaro
