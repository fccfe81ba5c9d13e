// Every game test starts as a fresh process would: the values kept across scene reloads are back
// to their defaults and the random numbers at their first draw before each test, whatever the one
// before it left.

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "session/session.h"

namespace klonkaro {
namespace {

class FreshSession final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    Session::Reset();
    Random::InitState(0);  // the state a process starts with
  }
};

const bool kInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
  return true;
}();

}  // namespace
}  // namespace klonkaro
