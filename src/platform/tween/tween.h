#pragma once
// Value animation. An animation belongs to a target object (the component or game object whose
// value it drives): it is dropped silently once the target is destroyed, and Kill(target) ends
// every animation of that target, with or without jumping to the end.
//
//   Tween::To<float>(*this, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetEase(Ease::OutBack).SetDelay(0.1f).SetRealtime().OnComplete([&] { ... });
//
// Animations advance once a frame after the routines, on game time (held while the time scale is
// 0) unless SetRealtime() is asked for. The start value is read when the delay has passed. The
// last step sets exactly the end value, then OnComplete runs.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/color.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace klonkaro {

class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenState {
  std::shared_ptr<Lifeline> target;
  const Object* targetObject = nullptr;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // time since the delay ended
  float waited = 0;   // time spent in the delay
  Ease ease = kDefaultEase;
  bool realtime = false;
  bool started = false;
  bool finished = false;
  int loops = 1;  // -1: forever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  std::function<void()> begin;       // reads the start value
  std::function<void(float)> apply;  // sets the value at eased progress
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetRealtime(bool realtime = true);
  // count -1 loops forever; Yoyo plays back and forth.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  bool active() const { return state_ && !state_->finished; }
  // Ends it; with complete, first jumps to the end value and runs OnComplete.
  void Kill(bool complete = false);

  template <class T>
  static Tween To(const Object& target, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration);
  // A call after a delay, as an animation of the target (killed with it).
  static Tween DelayedCall(const Object& target, float seconds, std::function<void()> fn);
  // Ends every animation of the target; returns how many.
  static int Kill(const Object& target, bool complete = false);

  static Tween Move(Transform& t, Vector3 end, float duration);
  static Tween LocalMove(Transform& t, Vector3 end, float duration);
  static Tween Scale(Transform& t, Vector3 end, float duration);
  static Tween Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
  }
  static Tween LocalRotate(Transform& t, Quaternion end, float duration);

  static Tween Start(std::shared_ptr<TweenState> state);

 private:
  std::shared_ptr<TweenState> state_;
};

namespace tween_detail {
inline float Lerp(float a, float b, float t) {
  return mathf::LerpUnclamped(a, b, t);
}
// In double, so counts up to the int limit stay exact (a float has 24 bits) and an ease that
// overshoots saturates instead of wrapping.
inline int Lerp(int a, int b, float t) {
  const double v = std::nearbyint(double(a) + (double(b) - double(a)) * double(t));  // half to even
  return static_cast<int>(
      std::clamp<double>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  return Quaternion::LerpUnclamped(a, b, t);
}
}  // namespace tween_detail

template <class T>
Tween Tween::To(const Object& target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
  auto s = std::make_shared<TweenState>();
  s->target = target.lifeline();
  s->targetObject = &target;
  s->duration = duration;
  auto from = std::make_shared<T>();
  s->begin = [from, get] { *from = get(); };
  s->apply = [from, set, end](float e) { set(tween_detail::Lerp(*from, end, e)); };
  return Start(std::move(s));
}

}  // namespace klonkaro
