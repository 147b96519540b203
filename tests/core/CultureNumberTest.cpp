/*
 * Pins down the exact text Culture gives for integers, floats, rounded whole numbers and race
 * times. Each test runs a table of values through one formatter and compares whole strings, so a
 * changed digit, sign or separator fails. The invariant culture gives the reference form; the
 * named cultures show that a decimal comma is the one thing that varies in these cases.
 */
#include "platform/core/Culture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <tuple>

namespace vt {
namespace {

// INT_MIN is the edge to watch: its magnitude is one more than INT_MAX, so negating it as a 32-bit
// int before printing would overflow.
TEST(CultureNumbers, IntsArePlainDecimal) {
    const Culture de = Culture::byName("de-DE");
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {1234567, "1234567"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Culture::invariant().formatInt(value), text);
        EXPECT_EQ(de.formatInt(value), text) << "no group separators in any culture";
    }
}

struct FloatCase {
    float value;
    const char* text;
};

// Seven significant digits are kept, so 12345678 becomes 1.234568E+07. Plain notation lasts up to
// 9999999 and down to 0.0001; 1E+07 and 1E-05 show the switch to an exponent of at least two
// digits. Trailing zeros are dropped and negative zero loses its sign.
TEST(CultureNumbers, FloatsUseTheGeneralSevenDigitForm) {
    const FloatCase cases[] = {
        {30.0f, "30"},
        {125.0f, "125"},
        {12.5f, "12.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {16777215.0f, "1.677722E+07"},  // an exact half at the eighth digit rounds up
        {12345665.0f, "1.234567E+07"},  // ... away from zero, not to even
        {99999992.0f, "9.999999E+07"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},  // rounding carries into a new exponent
        {-0.000015f, "-1.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(Culture::invariant().formatFloat(c.value), c.text) << c.value;
}

// Text without a fraction, such as 30 or 1E+07, reads the same in every listed culture; the
// exponent keeps its form after a decimal comma.
TEST(CultureNumbers, FloatsUseTheCulturesDecimalSeparator) {
    struct Case {
        const char* culture;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {"en-US", 12.5f, "12.5"},     {"de-DE", 12.5f, "12,5"},        {"fr-FR", 12.5f, "12,5"},
        {"ru-RU", -2.5f, "-2,5"},     {"de-DE", 30.0f, "30"},          {"de-DE", 12345678.0f, "1,234568E+07"},
        {"fr-FR", 0.0001f, "0,0001"}, {"ru-RU", 10000000.0f, "1E+07"},
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::byName(c.culture).formatFloat(c.value), c.text) << c.culture;
}

// A half moves away from zero on both sides: 27.5 gives 28 and -2.5 gives -3. A negative that
// rounds to zero, like -0.4, must not show a minus, and 1e10 would not fit a 32-bit int on the
// way.
TEST(CultureNumbers, WholeNumbersRoundHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {30.0, "30"}, {28.0, "28"},     {27.5, "28"}, {27.49, "27"}, {-15.0, "-15"},
        {-2.5, "-3"}, {29.99999, "30"}, {-0.4, "0"},  {0.0, "0"},    {1e10, "10000000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Culture::byName("de-DE").formatWhole(value), text) << value;
}

// Cutting keeps 59.999 at 0:59.99, where rounding would reach a full 60 seconds. Minutes never
// roll over into hours: 3725.5 is 62 * 60 + 5.5, hence 62:05.50. Negative and NaN times read as
// zero.
TEST(CultureNumbers, RaceTimesShowMinutesSecondsAndCutHundredths) {
    const Culture de = Culture::byName("de-DE");
    const std::tuple<double, const char*, const char*> cases[] = {
        {79.744, "1:19.74", "1:19,74"}, {5.2, "0:05.20", "0:05,20"},      {59.999, "0:59.99", "0:59,99"},
        {60.0, "1:00.00", "1:00,00"},   {0.0, "0:00.00", "0:00,00"},      {-3.0, "0:00.00", "0:00,00"},
        {NAN, "0:00.00", "0:00,00"},    {3725.5, "62:05.50", "62:05,50"}, {0.1, "0:00.10", "0:00,10"},
    };
    for (const auto& [seconds, invariant, german] : cases) {
        EXPECT_EQ(Culture::invariant().formatRaceTime(seconds), invariant) << seconds;
        EXPECT_EQ(de.formatRaceTime(seconds), german) << seconds;
    }
}

}  // namespace
}  // namespace vt
