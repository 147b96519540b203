/*
 * Checks calendar arithmetic on local times: field validation, conversion to and from a count of
 * seconds, addition, differences, clamping and ordering. The two long loops keep their own running
 * count and compare it with both conversions, so an error cannot hide by cancelling itself out in
 * a round trip. The yearly loop covers the full range at a few points per year, and the daily loop
 * covers a shorter span without gaps.
 */
#include "platform/core/LocalDateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace vt {
namespace {

// 64 bits wide, because second counts for present-day dates are far beyond 32 bits.
constexpr std::int64_t kDay = 86400;  // seconds

// Centuries are leap years only when divisible by 400, so 29 February is valid in 2000 but not in
// 1900. Second 60 is refused, which leaves no room for leap seconds.
TEST(LocalDateTime, ValidatesEveryField) {
    const std::pair<LocalDateTime, bool> cases[] = {
        {{2024, 2, 29, 0, 0, 0}, true},  {{2023, 2, 29, 0, 0, 0}, false},    {{1900, 2, 29, 0, 0, 0}, false},
        {{2000, 2, 29, 0, 0, 0}, true},  {{2024, 4, 31, 0, 0, 0}, false},    {{2024, 12, 31, 23, 59, 59}, true},
        {{2024, 0, 1, 0, 0, 0}, false},  {{2024, 13, 1, 0, 0, 0}, false},    {{2024, 1, 0, 0, 0, 0}, false},
        {{2024, 1, 1, 24, 0, 0}, false}, {{2024, 1, 1, 0, 60, 0}, false},    {{2024, 1, 1, 0, 0, 60}, false},
        {{2024, 1, 1, -1, 0, 0}, false}, {{0, 1, 1, 0, 0, 0}, false},        {{10000, 1, 1, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0, 0}, true},      {{9999, 12, 31, 23, 59, 59}, true},
    };
    for (const auto& [t, valid] : cases) EXPECT_EQ(t.isValid(), valid) << t;
}

TEST(LocalDateTime, CountsSecondsFromTheFirstDayOfYearOne) {
    EXPECT_EQ((LocalDateTime{1, 1, 1, 0, 0, 0}.toSeconds()), 0);
    EXPECT_EQ((LocalDateTime{1, 1, 2, 0, 0, 1}.toSeconds()), 86401);
    // 1 January 1970 is 719162 days after the first day of year 1, and 719162 * 86400 =
    // 62135596800. The next check adds 3661 s, one hour, one minute and one second.
    EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds()), 62135596800);
    EXPECT_EQ(LocalDateTime::fromSeconds(62135596800 + 3661), (LocalDateTime{1970, 1, 1, 1, 1, 1}));
}

// Checks toSeconds and fromSeconds against a day count kept independently.
bool agrees(const LocalDateTime& t, std::int64_t seconds) {
    return t.toSeconds() == seconds && LocalDateTime::fromSeconds(seconds) == t;
}

TEST(LocalDateTime, EveryYearStartsWhereTheLastOneEnded) {
    std::int64_t janFirst = 0;
    for (int y = LocalDateTime::kMinYear; y <= LocalDateTime::kMaxYear; ++y) {
        const int leap = LocalDateTime::isLeapYear(y) ? 1 : 0;
        // January and February have 31 + 28 = 59 days, plus one in a leap year, so 1 March shows
        // whether the leap day was counted.
        const std::int64_t marchFirst = janFirst + (59 + leap) * kDay;
        const std::int64_t lastSecond = janFirst + (365 + leap) * kDay - 1;
        // Stops at the first bad year; going on would repeat the same error for the years after
        // it.
        if (!agrees({y, 1, 1, 0, 0, 0}, janFirst) || !agrees({y, 3, 1, 0, 0, 0}, marchFirst) ||
            !agrees({y, 12, 31, 23, 59, 59}, lastSecond))
            FAIL() << "year " << y;
        janFirst = lastSecond + 1;
    }
}

// The span holds 1900, 2100, 2200 and 2300, which have no leap day, and 2000 and 2400, which do.
// The starting count comes from toSeconds itself, so this test proves the steps between days, and
// the yearly test proves the absolute values.
TEST(LocalDateTime, EveryDayFrom1896To2404FollowsTheDayBefore) {
    std::int64_t seconds = LocalDateTime{1896, 1, 1, 0, 0, 0}.toSeconds();
    for (int y = 1896; y <= 2404; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= LocalDateTime::daysInMonth(y, m); ++d, seconds += 86400)
                if (!agrees({y, m, d, 0, 0, 0}, seconds)) FAIL() << LocalDateTime{y, m, d, 0, 0, 0};
}

TEST(LocalDateTime, AddsSecondsAcrossMonthYearAndLeapBoundaries) {
    struct Case {
        LocalDateTime from;
        std::int64_t seconds;
        LocalDateTime to;
    };
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
        {{1900, 2, 28, 12, 0, 0}, 86400, {1900, 3, 1, 12, 0, 0}},
        {{2000, 2, 28, 12, 0, 0}, 86400, {2000, 2, 29, 12, 0, 0}},
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{2024, 3, 1, 0, 1, 0}, -120, {2024, 2, 29, 23, 59, 0}},
        {{2024, 1, 31, 12, 0, 0}, 30 * kDay, {2024, 3, 1, 12, 0, 0}},
        {{2024, 6, 15, 10, 0, 0}, 0, {2024, 6, 15, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.addSeconds(c.seconds), c.to) << c.from << " + " << c.seconds;
        // Each row is used in reverse too, so negative differences are covered by the rows that go
        // back in time.
        EXPECT_EQ(c.to.secondsSince(c.from), c.seconds) << c.from << " -> " << c.to;
    }
}

TEST(LocalDateTime, ClampsToTheCalendarsRange) {
    const LocalDateTime first{1, 1, 1, 0, 0, 0};
    const LocalDateTime last{9999, 12, 31, 23, 59, 59};
    EXPECT_EQ(LocalDateTime::fromSeconds(-1), first);
    EXPECT_EQ(LocalDateTime::fromSeconds(std::numeric_limits<std::int64_t>::max()), last);
    EXPECT_EQ(last.addSeconds(1), last);
    // The plain sum would overflow 64 bits, so the limit has to be applied without computing it
    // first.
    EXPECT_EQ(last.addSeconds(std::numeric_limits<std::int64_t>::max()), last);
    EXPECT_EQ(first.addSeconds(std::numeric_limits<std::int64_t>::min()), first);
}

TEST(LocalDateTime, OrdersByDateThenTime) {
    // The day, 31, is greater than the 1 it is compared with, so the order is right only if the
    // month is compared first.
    const LocalDateTime a{2024, 1, 31, 23, 59, 59};
    const LocalDateTime b{2024, 2, 1, 0, 0, 0};
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_LE(a, a);
    EXPECT_NE(a, b);
    EXPECT_LT((LocalDateTime{2024, 1, 1, 10, 0, 0}), (LocalDateTime{2024, 1, 1, 10, 0, 1}));
    EXPECT_EQ(b.secondsSince(a), 1);
    EXPECT_EQ(a.secondsSince(b), -1);
}

}  // namespace
}  // namespace vt
