/*
 * Checks how an event treats its handlers while subscriptions, the event or its owner come and go.
 * A Subscription keeps its handler registered until it is reset or destroyed. Several tests change
 * that set from inside a running Raise, where the outcome depends on what had joined or left by
 * then.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace klonkaro {
namespace {

TEST(EventTest, SubscriptionLeavesWhenDestroyed) {
  Event<int> e;
  int sum = 0;
  {
    auto s = e.Subscribe([&](int v) { sum += v; });
    e.Raise(2);
  }
  e.Raise(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(e.handlerCount(), 0u);
}

TEST(EventTest, RaisingWhileHandlersJoinAndLeave) {
  Event<> e;
  std::vector<std::string> calls;
  std::optional<Subscription> second, late;
  auto first = e.Subscribe([&] {
    calls.push_back("first");
    second.reset();  // removed during the raise: not called
    // A handler added during a raise first hears the next one, so "late" is missing from the first
    // list and present in the second.
    if (!late) late = e.Subscribe([&] { calls.push_back("late"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, SubscriptionOutlivingEventAndReentrantRaise) {
  Subscription s;
  int depth = 0, calls = 0;
  {
    Event<> e;
    s = e.Subscribe([&] {
      ++calls;
      // Raises again at depth 0 and 1 but not at 2, which gives three calls in all.
      if (depth++ < 2) e.Raise();
    });
    e.Raise();
  }
  EXPECT_EQ(calls, 3);
  s.Reset();  // the event is gone: harmless
  EXPECT_FALSE(s.active());
}

// An owner the way engine classes hold events: the event private, its sink public.
class Door {
 public:
  EventSink<int>& onOpened = onOpened_;
  void Open(int by) { onOpened_.Raise(by); }

 private:
  Event<int> onOpened_;
};

template <class Sink>
concept Raisable = requires(Sink& sink) {
  sink.Raise(1);
};
static_assert(Raisable<Event<int>>);
static_assert(!Raisable<EventSink<int>>, "subscribers must not raise");

TEST(EventTest, SubscribersThroughTheSinkHearTheOwnerRaise) {
  auto door = std::make_unique<Door>();
  std::vector<int> heard;
  auto first = door->onOpened.Subscribe([&](int by) {
    heard.push_back(by);
    door.reset();  // the owner dies in a handler: the rest are still called
  });
  auto second = door->onOpened.Subscribe([&](int by) { heard.push_back(by * 10); });
  // Has to be read before Open, because the first handler destroys the door and its event with it.
  EXPECT_EQ(door->onOpened.handlerCount(), 2u);
  door->Open(4);
  EXPECT_EQ(heard, (std::vector<int>{4, 40}));
  EXPECT_EQ(door, nullptr);
}

}  // namespace
}  // namespace klonkaro
