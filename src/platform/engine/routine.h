#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning Routine,
// started with Component::StartRoutine: it runs at once up to its first wait and then resumes
// from the world's routine pass (after Update) or at the end of the frame:
//
//   co_await NextFrame{};          the next frame's routine pass
//   co_await WaitSeconds{t};       game time (scaled; never ends while the time scale is 0)
//   co_await WaitRealtime{t};      real time
//   co_await WaitUntil{pred};      the first routine pass where pred() holds (no wait if it holds now)
//   co_await EndOfFrame{};         the end of this frame, after drawing
//   co_await OtherRoutine();       runs the other routine at once, resumes when it returns
//
// Every wait lasts at least until the next frame, except WaitUntil of a true predicate, EndOfFrame
// and a nested routine that returns without waiting. A routine belongs to its component and is
// stopped with it (see component.h); stopping a routine from inside itself takes effect at its next
// wait. An exception escaping a routine is logged at error level and ends that routine only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/coroutine.h"

namespace klonkaro {

class Component;
class Routine;

struct RoutineState {
  enum class Wait { Running, NextFrame, GameTime, RealTime, Until, EndOfFrame };

  coro::coroutine_handle<> root;  // owns the chain of nested frames
  coro::coroutine_handle<> leaf;  // innermost suspended frame, the one to resume
  Component* owner = nullptr;
  Wait wait = Wait::Running;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t frameSet = 0;
  bool running = false;
  bool stopRequested = false;
  bool done = false;      // returned normally
  bool finished = false;  // frame destroyed; nothing more will run
};

// Lets a component stop one routine it started; empty once that routine has finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->finished;
  }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
  void Reset() { state_.reset(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    coro::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine from another one nests it.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // Hands the frame over to the scheduler (StartRoutine).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
void SuspendRoutine(Routine::Handle h, RoutineState::Wait wait, double until);
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, RoutineState::Wait::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineState::Wait::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineState::Wait::GameTime, detail::GameTimeNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineState::Wait::RealTime, detail::RealTimeNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    detail::SuspendRoutine(h, RoutineState::Wait::Until, 0);
    h.promise().state->predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace klonkaro
