/*
 * Checks that ShortTypeName reduces a type_info to its bare name: Outer::Inner::Box<int> gives
 * "Box<int>", losing the namespaces but keeping the template argument.
 */
#include "framework/core/utility/ShortTypeName.h"

#include <gtest/gtest.h>

#include <vector>

namespace Outer::Inner {
struct Card {};
template <class T>
struct Box {
};
}  // namespace Outer::Inner

namespace {

TEST(ShortTypeName, DropsTheNamespacesButKeepsTemplateArguments)
{
    EXPECT_EQ(Halvern::Utility::ShortTypeName(typeid(Outer::Inner::Card)), "Card");
    EXPECT_EQ(Halvern::Utility::ShortTypeName(typeid(Outer::Inner::Box<int>)), "Box<int>");
    EXPECT_EQ(Halvern::Utility::ShortTypeName(typeid(int)), "int");
}

}  // namespace
