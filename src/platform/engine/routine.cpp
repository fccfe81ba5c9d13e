/*
 * Passes control between nested coroutine frames and records what a suspended routine is waiting
 * for. Awaiting a child starts it at once on the parent's RoutineState, and its final suspend
 * transfers straight back to the parent. Each wait stores the innermost frame there as the one to
 * resume.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace klonkaro {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A stopped or failed routine does not hand control back to the routine awaiting it.
  if (p.continuation && !(p.state && p.state->stopRequested)) return p.continuation;
  if (p.state) p.state->done = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
  // The state is shared by the whole chain, so the frames awaiting this one are not resumed
  // either.
  if (state) state->stopRequested = true;
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  return handle_;
}

namespace detail {
void SuspendRoutine(Routine::Handle h, RoutineState::Wait wait, double until) {
  RoutineState* s = h.promise().state;
  s->leaf = h;
  s->wait = wait;
  s->until = until;
  // WaitUntil stores its own predicate after this call, so clearing must come first.
  s->predicate = nullptr;
  s->frameSet = World::current().time().frameCount;
}
double GameTimeNow() {
  return World::current().time().time;
}
double RealTimeNow() {
  return World::current().time().unscaledTime;
}
}  // namespace detail

}  // namespace klonkaro
