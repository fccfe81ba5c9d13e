/*
 * Checks that the parent pointers and references in a DataContainer tree stay valid while more
 * children are added.
 */
#include "presentation/data_container.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

TEST(DataContainerTest, ChildrenKeepTheirParentAsSiblingsAreAdded) {
  DataContainer root("root");
  DataContainer& first = root.Add("first");
  DataContainer& grandchild = first.Add("grandchild");
  // A child moved by the growing list would leave first and grandchild.parent dangling.
  for (int i = 0; i < 100; ++i) root.Add("sibling");
  EXPECT_EQ(root.parent, nullptr);
  EXPECT_EQ(first.parent, &root);
  EXPECT_EQ(grandchild.parent, &first);
  EXPECT_EQ(grandchild.parent->parent->key(), "root");
  ASSERT_EQ(root.children.size(), 101u);
  EXPECT_EQ(root.children[0].get(), &first);
  EXPECT_TRUE(grandchild.children.empty());
}

}  // namespace
}  // namespace klonkaro
