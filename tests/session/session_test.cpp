/*
 * Checks that Session keeps one value of each struct type for the whole process and that a single
 * Reset restores them all.
 */
#include "session/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klonkaro {
namespace {

// The default is not zero, so a reset that merely cleared memory would fail.
struct Routing {
  int level = -1;
  std::vector<std::string> visited;
};
struct Scores {
  int best = 7;
};

TEST(Session, EachStructKeepsItsValuesUntilOneResetBringsAllBackToTheirDefaults) {
  Session::Of<Routing>().level = 3;
  Session::Of<Routing>().visited.push_back("hub");
  Session::Of<Scores>().best = 12;
  EXPECT_EQ(&Session::Of<Routing>(), &Session::Of<Routing>()) << "one value per struct for the process";
  EXPECT_EQ(Session::Of<Routing>().level, 3);

  Session::Reset();
  EXPECT_EQ(Session::Of<Routing>().level, -1);
  EXPECT_TRUE(Session::Of<Routing>().visited.empty());
  EXPECT_EQ(Session::Of<Scores>().best, 7);
}

}  // namespace
}  // namespace klonkaro
