#pragma once
// A wall-clock date and time in the proleptic Gregorian calendar, whole seconds, no time zone.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace vt {

struct LocalDateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    static constexpr int kMinYear = 1;
    static constexpr int kMaxYear = 9999;

    static bool isLeapYear(int year);
    // 0 for a month outside 1..12.
    static int daysInMonth(int year, int month);

    // Every field in range, years 1 to 9999.
    bool isValid() const;

    // Seconds since 0001-01-01 00:00:00. Defined for valid values; others give a meaningless
    // number but never undefined behaviour.
    std::int64_t toSeconds() const;
    // The inverse of toSeconds, clamped to 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
    static LocalDateTime fromSeconds(std::int64_t seconds);
    // This time moved by `seconds` (negative goes back), clamped like fromSeconds.
    LocalDateTime addSeconds(std::int64_t seconds) const;
    // How many seconds this time lies after `earlier` (negative when it lies before).
    std::int64_t secondsSince(const LocalDateTime& earlier) const;

    // "yyyy-MM-dd HH:mm:ss", for logs and test messages.
    std::string iso() const;

    bool operator==(const LocalDateTime& o) const;
    bool operator!=(const LocalDateTime& o) const { return !(*this == o); }
    bool operator<(const LocalDateTime& o) const;
    bool operator>(const LocalDateTime& o) const { return o < *this; }
    bool operator<=(const LocalDateTime& o) const { return !(o < *this); }
    bool operator>=(const LocalDateTime& o) const { return !(*this < o); }
};

std::ostream& operator<<(std::ostream& out, const LocalDateTime& t);

}  // namespace vt
