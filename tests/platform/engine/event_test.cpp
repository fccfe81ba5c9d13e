#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <optional>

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
      if (depth++ < 2) e.Raise();
    });
    e.Raise();
  }
  EXPECT_EQ(calls, 3);
  s.Reset();  // the event is gone: harmless
  EXPECT_FALSE(s.active());
}

}  // namespace
}  // namespace klonkaro
