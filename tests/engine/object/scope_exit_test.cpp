/*
 * Checks that the clean-up runs once on both ways out of a scope, and that its own exception gets
 * through.
 */
#include "engine/object/scope_exit.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScopeExitTest, RunsOnceWhetherTheScopeReturnsOrThrows) {
    int cleanups = 0;
    const auto leave = [&](bool fail) {
        const ScopeExit count([&] { ++cleanups; });
        if (fail) throw std::runtime_error("failed");
        // The result is copied before the clean-up runs, hence 0 here and 1 afterwards.
        return cleanups;
    };
    EXPECT_EQ(leave(false), 0);
    EXPECT_EQ(cleanups, 1);
    EXPECT_THROW(leave(true), std::runtime_error);
    EXPECT_EQ(cleanups, 2);
}

TEST(ScopeExitTest, AFailingCleanUpOnTheWayOutOfAPlainScopeReachesTheCaller) {
    // This needs a destructor that is allowed to throw; a noexcept one would end the program.
    const auto leave = [] { const ScopeExit fail([] { throw std::runtime_error("clean-up failed"); }); };
    EXPECT_THROW(leave(), std::runtime_error);
}

}  // namespace
}  // namespace engine
