/*
 * Turns calendar fields into one count of seconds and back, and does date arithmetic on that
 * count. Two helpers convert between a civil date and a day number counted from 1970-01-01, and
 * kEpochDays moves that origin to 0001-01-01. Adding seconds goes from fields to count, through a
 * saturating sum and a clamp, to fields again, while comparison works on the fields directly.
 */
#include "platform/core/LocalDateTime.h"

#include <cstdio>
#include <limits>
#include <ostream>
#include <tuple>

namespace vt {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given civil date (negative before it). All arithmetic in 64 bits
// so that any field values are safe.
constexpr std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years start in March here, so the leap day comes last and no month offset depends on it;
    // January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // With March as 0, (153 * month + 2) / 5 is the number of days before the month: April is 1,
    // and 155 / 5 = 31.
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year cycle has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Leap days come out before the division: the cycle's last day, 146096, would otherwise give
    // year 400 instead of 399.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr std::int64_t kEpochDays = daysFromCivil(1, 1, 1);

std::int64_t maxSeconds() { return LocalDateTime{LocalDateTime::kMaxYear, 12, 31, 23, 59, 59}.toSeconds(); }

}  // namespace

bool LocalDateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int LocalDateTime::daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool LocalDateTime::isValid() const {
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

std::int64_t LocalDateTime::toSeconds() const {
    const std::int64_t days = daysFromCivil(year, month, day) - kEpochDays;
    return days * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
    // Clamping first keeps the quotient and remainder below non-negative and the year within int.
    if (seconds < 0) seconds = 0;
    const std::int64_t last = maxSeconds();
    if (seconds > last) seconds = last;
    LocalDateTime t;
    civilFromDays(seconds / kSecondsPerDay + kEpochDays, t.year, t.month, t.day);
    const auto rest = static_cast<int>(seconds % kSecondsPerDay);
    t.hour = rest / 3600;
    t.minute = rest / 60 % 60;
    t.second = rest % 60;
    return t;
}

LocalDateTime LocalDateTime::addSeconds(std::int64_t seconds) const {
    const std::int64_t base = toSeconds();
    // Saturate instead of overflowing; fromSeconds clamps the result to the calendar's range.
    std::int64_t sum;
    // The sign test comes first because it keeps the subtraction from the limit itself in range.
    if (seconds > 0 && base > std::numeric_limits<std::int64_t>::max() - seconds)
        sum = std::numeric_limits<std::int64_t>::max();
    else if (seconds < 0 && base < std::numeric_limits<std::int64_t>::min() - seconds)
        sum = std::numeric_limits<std::int64_t>::min();
    else sum = base + seconds;
    return fromSeconds(sum);
}

std::int64_t LocalDateTime::secondsSince(const LocalDateTime& earlier) const {
    return toSeconds() - earlier.toSeconds();
}

std::string LocalDateTime::iso() const {
    char buf[96];
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
    // invalid fields fit.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool LocalDateTime::operator==(const LocalDateTime& o) const {
    return std::tie(year, month, day, hour, minute, second) ==
           std::tie(o.year, o.month, o.day, o.hour, o.minute, o.second);
}

bool LocalDateTime::operator<(const LocalDateTime& o) const {
    // Compares from year down to second; the first difference decides, so valid times sort
    // chronologically.
    return std::tie(year, month, day, hour, minute, second) <
           std::tie(o.year, o.month, o.day, o.hour, o.minute, o.second);
}

std::ostream& operator<<(std::ostream& out, const LocalDateTime& t) { return out << t.iso(); }

}  // namespace vt
