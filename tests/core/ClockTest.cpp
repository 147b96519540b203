/*
 * Pins a fixed clock that moves on request, the process-wide current clock, and scopes that
 * replace it for a while. Expected times are written out by hand except in the last test, which
 * compares with the C library. Since the current clock is shared state, each test that swaps it
 * also checks or restores the original.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vt {
namespace {

TEST(Clock, FixedClockStandsStillUntilMoved) {
    FixedClock clock({2024, 2, 29, 23, 59, 0});
    EXPECT_EQ(clock.now(), clock.now());
    // 120 s from 23:59:00 passes midnight into 1 March, because 2024 has a 29 February.
    clock.advance(120);
    EXPECT_EQ(clock.now(), (LocalDateTime{2024, 3, 1, 0, 1, 0}));
    clock.advance(-3600);
    EXPECT_EQ(clock.now(), (LocalDateTime{2024, 2, 29, 23, 1, 0}));
    clock.set({2030, 1, 1, 0, 0, 0});
    EXPECT_EQ(clock.now(), (LocalDateTime{2030, 1, 1, 0, 0, 0}));
}

TEST(Clock, ScopedClockInstallsAndRestores) {
    const auto original = Clock::current();
    {
        ScopedClock outer(LocalDateTime{2024, 5, 1, 8, 0, 0});
        ASSERT_NE(outer.fixed(), nullptr);
        // 90 s turns 08:00:00 into 08:01:30, a time the inner scope must leave unchanged.
        outer.fixed()->advance(90);
        EXPECT_EQ(Clock::current()->now(), (LocalDateTime{2024, 5, 1, 8, 1, 30}));
        {
            ScopedClock inner(std::make_shared<SystemClock>());
            EXPECT_EQ(inner.fixed(), nullptr);
            EXPECT_NE(Clock::current()->now(), (LocalDateTime{2024, 5, 1, 8, 1, 30}));
        }
        EXPECT_EQ(Clock::current()->now(), (LocalDateTime{2024, 5, 1, 8, 1, 30}));
    }
    EXPECT_EQ(Clock::current(), original);
}

TEST(Clock, NullClockMeansTheSystemClock) {
    const auto original = Clock::current();
    Clock::setCurrent(nullptr);
    ASSERT_NE(Clock::current(), nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(Clock::current().get()), nullptr);
    Clock::setCurrent(original);
}

TEST(Clock, SystemClockGivesTheLocalTime) {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    // tm counts years from 1900 and months from 0.
    const LocalDateTime before{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour,        local.tm_min,     local.tm_sec};
    // Read after the reference time, so the difference cannot be negative unless the system time
    // is set back.
    const LocalDateTime now = SystemClock().now();
    ASSERT_TRUE(now.isValid()) << now;
    EXPECT_GE(now.secondsSince(before), 0);
    EXPECT_LE(now.secondsSince(before), 5);
}

}  // namespace
}  // namespace vt
