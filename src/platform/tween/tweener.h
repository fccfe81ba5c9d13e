#pragma once
// Runs the world's value animations (see tween.h), once a frame after the routines.

#include <memory>
#include <vector>

#include "platform/engine/world_service.h"
#include "platform/tween/tween.h"

namespace klonkaro {

class Tweener final : public WorldService {
 public:
  explicit Tweener(World& world) : world_(world) {}

  void Add(std::shared_ptr<TweenState> state);
  int KillTarget(const Object& target, bool complete);
  void Finish(TweenState& s, bool complete);
  size_t running() const;

  void AfterRoutines() override;

 private:
  void Step(TweenState& s, float dt);

  World& world_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace klonkaro
