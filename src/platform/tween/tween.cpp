/*
 * Builds animations and hands them to the world's Tweener, which holds the running ones. A Tween
 * is a handle on a shared TweenState, so the chained setters change an animation that is already
 * registered, and copies of the handle act on the same one. On an empty handle setters and Kill do
 * nothing.
 */
#include "platform/tween/tween.h"

#include "platform/engine/world.h"
#include "platform/tween/tweener.h"

namespace klonkaro {

Tween& Tween::SetDelay(float seconds) {
  if (state_) state_->delay = seconds;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
  if (state_) state_->realtime = realtime;
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (state_) {
    // Zero loops counts as one; negative counts pass through unchanged.
    state_->loops = count == 0 ? 1 : count;
    state_->loopType = type;
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (state_) state_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (state_) state_->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // active() covers both an empty handle and an animation already finished, so killing twice is
  // harmless.
  if (active()) World::current().Service<Tweener>().Finish(*state_, complete);
}

Tween Tween::Start(std::shared_ptr<TweenState> state) {
  // Add gets the pointer before it is moved into the handle; the other way round it would get
  // null.
  World::current().Service<Tweener>().Add(state);
  return Tween(std::move(state));
}

// Leaves duration at 0 and begin and apply empty, so code that steps a TweenState has to check
// them before calling.
Tween Tween::DelayedCall(const Object& target, float seconds, std::function<void()> fn) {
  auto s = std::make_shared<TweenState>();
  s->target = target.lifeline();
  s->targetObject = &target;
  s->delay = seconds;
  s->ease = Ease::Linear;
  s->onComplete = std::move(fn);
  return Start(std::move(s));
}

int Tween::Kill(const Object& target, bool complete) {
  // Allows calls with no world or no Tweener, where there is nothing to end.
  if (!World::exists()) return 0;
  auto* tweener = World::current().FindService<Tweener>();
  return tweener ? tweener->KillTarget(target, complete) : 0;
}

// The lambdas hold t by reference, which works because t is also the target whose lifeline the
// state carries.
Tween Tween::Move(Transform& t, Vector3 end, float duration) {
  return To<Vector3>(
      t, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, duration);
}
Tween Tween::LocalMove(Transform& t, Vector3 end, float duration) {
  return To<Vector3>(
      t, [&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, end, duration);
}
Tween Tween::Scale(Transform& t, Vector3 end, float duration) {
  return To<Vector3>(
      t, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, end, duration);
}
Tween Tween::LocalRotate(Transform& t, Quaternion end, float duration) {
  return To<Quaternion>(
      t, [&t] { return t.localRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, end, duration);
}

}  // namespace klonkaro
