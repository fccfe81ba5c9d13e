#pragma once
// Multicast events, raised only by their owner.
//
// An owner keeps an Event<Args...> private and hands out its EventSink<Args...>: subscribers can
// Subscribe but not Raise. A static event has a static accessor returning the sink; an instance
// event a member accessor, or a public `EventSink<Args...>& onX = onX_;` reference.
//
// Subscribe returns a Subscription that unsubscribes when destroyed (or Reset), so a component
// holding its subscriptions as members is never called after it dies, even by static events that
// outlive scene reloads; a Subscription may also outlive its event. Raise calls the handlers in
// the order they subscribed and is re-entrant: a handler may raise the same event again. Raising is
// safe while handlers subscribe or leave: a handler added during a raise is first called by the next
// raise; one removed is not called again, even later in the same raise. The owner may be destroyed
// by a handler during a raise; the remaining handlers are still called.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace klonkaro {

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      cancel_ = std::exchange(o.cancel_, {});
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (cancel_) std::exchange(cancel_, {})();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  template <class...>
  friend class EventSink;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  std::function<void()> cancel_;
};

template <class... Args>
class EventSink {
 public:
  using Handler = std::function<void(Args...)>;

  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler)});
    state_->slots.push_back(slot);
    std::weak_ptr<State> state = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([state, weakSlot] {
      auto s = state.lock();
      auto sl = weakSlot.lock();
      if (!s || !sl) return;
      sl->handler = nullptr;
      s->dirty = true;
      if (s->raising == 0) s->Compact();
    });
  }

  size_t handlerCount() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s->handler ? 1 : 0;
    return n;
  }

 protected:
  EventSink() = default;
  ~EventSink() = default;  // not deleted through a sink: only an Event owns one

  void Call(Args... args) {
    auto state = state_;  // keeps the slots alive if the event's owner dies in a handler
    ++state->raising;
    const size_t count = state->slots.size();
    for (size_t i = 0; i < count; ++i) {
      auto slot = state->slots[i];
      if (slot->handler) slot->handler(args...);
    }
    if (--state->raising == 0 && state->dirty) state->Compact();
  }

 private:
  struct Slot {
    Handler handler;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    int raising = 0;
    bool dirty = false;
    void Compact() {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->handler; });
      dirty = false;
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class... Args>
class Event : public EventSink<Args...> {
 public:
  Event() = default;

  void Raise(Args... args) { this->Call(std::forward<Args>(args)...); }
};

}  // namespace klonkaro
