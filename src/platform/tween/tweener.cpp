/*
 * Advances the tweens in the list once per AfterRoutines pass and drops those that are done. Step
 * moves one tween through delay, loops and completion, while Finish ends one early. Ending a tween
 * only sets its finished flag; the list shrinks solely after the pass, so callbacks may call Add
 * or KillTarget while the loop's indices stay valid.
 */
#include "platform/tween/tweener.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace klonkaro {

void Tweener::Add(std::shared_ptr<TweenState> state) {
  tweens_.push_back(std::move(state));
}

size_t Tweener::running() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->finished; }));
}

void Tweener::Finish(TweenState& s, bool complete) {
  if (s.finished) return;
  // Set before the callbacks, so a callback that finishes this tween again returns at once.
  s.finished = true;
  if (!complete || !s.target->alive) return;
  if (!s.started && s.begin) s.begin();
  if (s.apply) s.apply(Evaluate(s.ease, 1.0f));
  if (s.onComplete) s.onComplete();
}

int Tweener::KillTarget(const Object& target, bool complete) {
  int n = 0;
  // Copy: completion callbacks may start new animations of the same target.
  auto tweens = tweens_;
  for (auto& s : tweens) {
    if (s->finished || s->targetObject != &target) continue;
    Finish(*s, complete);
    ++n;
  }
  return n;
}

void Tweener::Step(TweenState& s, float dt) {
  if (!s.started) {
    s.waited += dt;
    if (s.waited < s.delay) return;
    // Time past the delay counts as animation time: delay 0.5 and waited 0.6 leave dt at 0.1.
    dt = s.waited - s.delay;
    s.started = true;
    if (s.begin) s.begin();
  }
  s.elapsed += dt;
  bool end = s.duration <= 0 || s.elapsed >= s.duration;
  float t = s.duration <= 0 ? 1.0f : std::min(s.elapsed / s.duration, 1.0f);
  bool backwards = s.loopType == LoopType::Yoyo && (s.loopsDone % 2 == 1);
  if (s.apply) s.apply(Evaluate(s.ease, backwards ? 1.0f - t : t));
  if (s.onUpdate) s.onUpdate();
  // apply or onUpdate may have finished this tween already, and onComplete must not run twice.
  if (!end || s.finished) return;
  ++s.loopsDone;
  if (s.loops < 0 || s.loopsDone < s.loops) {
    // Keeps the overshoot: duration 1 and elapsed 1.2 start the next loop at 0.2.
    s.elapsed = s.duration > 0 ? s.elapsed - s.duration : 0;  // from the same start value again
    return;
  }
  s.finished = true;
  if (s.onComplete) s.onComplete();
}

void Tweener::AfterRoutines() {
  const auto& time = world_.time();
  const size_t count = tweens_.size();  // animations started during this pass step from the next
  for (size_t i = 0; i < count; ++i) {
    TweenState& s = *tweens_[i];
    if (s.finished) continue;
    if (!s.target->alive) {
      s.finished = true;
      continue;
    }
    Step(s, s.realtime ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
}

}  // namespace klonkaro
