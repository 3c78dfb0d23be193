/*
 * Checks that the three ready-made empty actions (no argument, float, bool) are one shared object
 * per kind, compared by address, and that each holds a real function which can be called.
 */
#include "game/timing/ActionExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(ActionExtensions, EmptyActionsAreSharedAndCallable) {
    EXPECT_EQ(&ActionExtensions::EmptyAction(), &ActionExtensions::EmptyAction());
    EXPECT_EQ(&ActionExtensions::EmptyActionFloat(), &ActionExtensions::EmptyActionFloat());
    EXPECT_EQ(&ActionExtensions::EmptyActionBool(), &ActionExtensions::EmptyActionBool());
    ASSERT_TRUE(ActionExtensions::EmptyAction());
    ASSERT_TRUE(ActionExtensions::EmptyActionFloat());
    ASSERT_TRUE(ActionExtensions::EmptyActionBool());
    ActionExtensions::EmptyAction()();
    ActionExtensions::EmptyActionFloat()(0.5f);
    ActionExtensions::EmptyActionBool()(true);
}

}  // namespace
