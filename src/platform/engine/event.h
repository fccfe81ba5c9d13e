#pragma once
// Multicast event. Subscribe returns a Subscription that unsubscribes when destroyed, so a
// component holding its subscriptions as members is never called after it dies, even by static
// events that outlive scene reloads. Raising is safe while handlers subscribe or leave: a handler
// added during a raise is first called by the next raise; one removed is not called again.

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
  friend class Event;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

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

  void Raise(Args... args) {
    auto state = state_;  // keeps the slots alive if the event's owner dies in a handler
    ++state->raising;
    const size_t count = state->slots.size();
    for (size_t i = 0; i < count; ++i) {
      auto slot = state->slots[i];
      if (slot->handler) slot->handler(args...);
    }
    if (--state->raising == 0 && state->dirty) state->Compact();
  }

  size_t handlerCount() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s->handler ? 1 : 0;
    return n;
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

}  // namespace klonkaro
