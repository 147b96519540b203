/*
 * Checks how a culture writes a date and time and how it reads one back. Fixed tables give the
 * expected text for chosen cultures, while a loop over the whole culture table checks that writing
 * and reading agree. Reading reports success through its return value and hands the result over in
 * an output argument. Two further tables mark the border between input that is tolerated and input
 * that is refused.
 */
#include "platform/core/Culture.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// On the 12-hour clock of en-US, hour 0 is written as 12 AM and hour 12 as 12 PM, so 00:00:00
// becomes 12:00:00 AM and 12:30:00 becomes 12:30:00 PM. The ru-RU row has an hour without a
// leading zero, where de-DE writes two digits.
TEST(CultureDateTime, WritesTheShortDateAndLongTimePatterns) {
    struct Case {
        const char* culture;
        LocalDateTime time;
        const char* text;
    };
    const Case cases[] = {
        {"", {2024, 3, 5, 14, 7, 9}, "03/05/2024 14:07:09"},
        {"en-US", {2024, 3, 5, 14, 7, 9}, "3/5/2024 2:07:09 PM"},
        {"en-US", {2024, 12, 25, 0, 0, 0}, "12/25/2024 12:00:00 AM"},
        {"en-US", {2024, 12, 25, 12, 30, 0}, "12/25/2024 12:30:00 PM"},
        {"de-DE", {2024, 3, 5, 14, 7, 9}, "05.03.2024 14:07:09"},
        {"fr-FR", {2024, 3, 5, 14, 7, 9}, "05/03/2024 14:07:09"},
        {"ru-RU", {2024, 3, 5, 9, 7, 9}, "05.03.2024 9:07:09"},
        {"de-DE", {1, 1, 1, 0, 0, 0}, "01.01.0001 00:00:00"},
        {"ko-KR", {2024, 3, 5, 14, 7, 9}, "2024-03-05 오후 2:07:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::byName(c.culture).formatDateTime(c.time), c.text) << c.culture;
}

// A culture added to the table is covered here without a new case. The times include both sides of
// noon and midnight, where a 12-hour pattern is easiest to read back wrongly, and the first and
// last years of the calendar.
TEST(CultureDateTime, EveryCultureReadsBackWhatItWrites) {
    const LocalDateTime times[] = {
        {2024, 3, 5, 14, 7, 9},   {2024, 2, 29, 0, 0, 0},   {2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 12, 0, 0},
        {2024, 1, 1, 11, 59, 59}, {2024, 10, 10, 0, 59, 1}, {1, 1, 1, 0, 0, 0},         {9999, 12, 31, 23, 59, 59},
    };
    for (const Culture& culture : Culture::all()) {
        for (const LocalDateTime& t : times) {
            const std::string text = culture.formatDateTime(t);
            LocalDateTime back;
            // An assertion, because comparing the result means nothing once parsing has failed.
            ASSERT_TRUE(culture.parseDateTime(text, back)) << culture.name() << ": " << text;
            EXPECT_EQ(back, t) << culture.name() << ": " << text;
        }
    }
}

// Spaces around the text, a tab or double space between parts, a lower-case designator and missing
// or extra leading zeros are all accepted.
TEST(CultureDateTime, ReadingToleratesSpacingCaseAndShortFields) {
    struct Case {
        const char* culture;
        const char* text;
        LocalDateTime time;
    };
    const Case cases[] = {
        {"en-US", "  3/5/2024 2:07:09 pm \n", {2024, 3, 5, 14, 7, 9}},
        {"en-US", "03/05/2024 02:07:09 AM", {2024, 3, 5, 2, 7, 9}},
        {"en-US", "3/5/2024\t2:07:09  PM", {2024, 3, 5, 14, 7, 9}},
        {"de-DE", "5.3.2024 4:7:9", {2024, 3, 5, 4, 7, 9}},
        {"ru-RU", "05.03.2024 09:07:09", {2024, 3, 5, 9, 7, 9}},
        {"", "3/5/2024 14:07:09", {2024, 3, 5, 14, 7, 9}},
    };
    for (const Case& c : cases) {
        LocalDateTime out;
        ASSERT_TRUE(Culture::byName(c.culture).parseDateTime(c.text, out)) << c.culture << ": " << c.text;
        EXPECT_EQ(out, c.time) << c.culture << ": " << c.text;
    }
}

TEST(CultureDateTime, RejectsTextThatIsNotADateTimeOfTheCulture) {
    struct Case {
        const char* culture;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"", "   "},
        {"", "garbage"},
        {"", "02/30/2024 10:00:00"},  // no 30 February
        {"", "02/29/2023 10:00:00"},  // not a leap year
        {"", "13/01/2024 10:00:00"},
        {"", "00/10/2024 10:00:00"},
        {"", "01/01/2024 24:00:00"},
        {"", "01/01/2024 10:60:00"},
        {"", "01/01/2024 10:00:60"},
        {"", "01/01/2024 10:00"},
        {"", "01/01/2024"},
        {"", "01/01/2024 10:00:00 extra"},
        {"", "01/01/24 10:00:00"},
        {"", "01/01/0000 10:00:00"},
        {"", "001/01/2024 10:00:00"},
        {"", "-1/01/2024 10:00:00"},
        {"", "01/01/20245 10:00:00"},
        {"en-US", "1/1/2024 1:00:00"},  // designator missing
        {"en-US", "1/1/2024 1:00:00 XM"},
        {"en-US", "1/1/2024 13:00:00 PM"},
        {"en-US", "1/1/2024 0:00:00 AM"},
        {"en-US", "05.03.2024 14:07:09"},  // written under another culture
        {"de-DE", "3/5/2024 2:07:09 PM"},
        {"de-DE", "05/03/2024 14:07:09"},
    };
    // A valid time that occurs in none of the cases, so even a partly filled result would show. A
    // failed parse has to leave the caller's value as it was.
    const LocalDateTime untouched{1999, 9, 9, 9, 9, 9};
    for (const Case& c : cases) {
        LocalDateTime out = untouched;
        EXPECT_FALSE(Culture::byName(c.culture).parseDateTime(c.text, out)) << c.culture << ": " << c.text;
        EXPECT_EQ(out, untouched);
    }
}

}  // namespace
}  // namespace vt
