// The analytics service writes each report as one line of the outbox, in order, from its writer
// thread: flushed on request and at exit, stamped with the time, the run's session and the
// version; values as the game had them.
#include "services/OutboxTestSupport.h"

#include "platform/core/Log.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace vt {
namespace {

using test::outboxReports;
using Clock = std::chrono::system_clock;

// 2026-12-23 15:20:15.123 UTC
Clock::time_point fixedTime() { return Clock::from_time_t(1798039215) + std::chrono::milliseconds(123); }

// Settings and path both start from the folder of this test's own ScopedAppFolders, so the service
// writes where the test reads.
class OutboxAnalyticsTest : public testing::Test {
protected:
    OutboxSettings settings() const {
        OutboxSettings s;
        s.folder = folders_.dataPath();
        s.flushWait = std::chrono::seconds(10);
        return s;
    }
    std::string path() const { return OutboxAnalytics::outboxPath(folders_.dataPath()); }

    ScopedAppFolders folders_;
};

// Reads the outbox twice: after flush() while the service still runs, then after the inner scope
// has ended it.
TEST_F(OutboxAnalyticsTest, EachReportIsOneLineWithItsValuesInOrder) {
    std::string session;
    {
        OutboxAnalytics analytics(settings());
        // Set before the first report, so every line carries the same known time.
        analytics.setTimeSource(fixedTime);
        session = analytics.sessionId();
        analytics.gameStarted("3");
        analytics.gameFinished(true, 12.5f);
        analytics.gameFinished(false, -2.5f);
        ASSERT_TRUE(analytics.flush());
        EXPECT_EQ(outboxReports(path()).size(), 3u);  // in the file before the service ends
    }
    const auto reports = outboxReports(path());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["event"], "game_started");
    EXPECT_EQ(reports[0]["values"], nlohmann::json::parse(R"(["3"])"));
    EXPECT_EQ(reports[1]["event"], "game_finished");
    // 12.5 and -2.5 are exact in binary, so these JSON comparisons need no tolerance.
    EXPECT_EQ(reports[1]["values"], nlohmann::json::parse("[true, 12.5, {}]"));
    EXPECT_EQ(reports[2]["values"], nlohmann::json::parse("[false, -2.5, {}]"));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Sequence numbers start at 1: the report at index 0 has seq 1.
        EXPECT_EQ(reports[i]["seq"], i + 1);
        EXPECT_EQ(reports[i]["session"], session);
        EXPECT_EQ(reports[i]["version"], VANTREK_VERSION);
        EXPECT_EQ(reports[i]["utc"], "2026-12-23T15:20:15.123Z");
    }
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Only these fields: nothing about the player or the machine.
    EXPECT_EQ(reports[0].size(), 7u);
    // Three lines, each ending with its newline.
    const std::string text = test::fileText(path());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text.back(), '\n');

    // A new service on the same folder must take a new session, although the outbox already holds
    // lines of the earlier one.
    OutboxAnalytics next(settings());
    EXPECT_NE(next.sessionId(), session);
}

TEST_F(OutboxAnalyticsTest, ScoresAreWrittenAsTheFloatTheGameHad) {
    struct Case {
        float score;
        const char* json;
    };
    // The text is the shortest that gives the float back: 0.1f written as a double would read
    // 0.10000000149011612. JSON has no number for NaN or infinity, so these become null.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    {
        OutboxAnalytics analytics(settings());
        for (const Case& c : cases) analytics.gameFinished(true, c.score);
    }
    const auto reports = outboxReports(path());
    ASSERT_EQ(reports.size(), std::size(cases));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(cases[i].json);
        // Compares text, not numbers: -0.0 equals 0.0 as a number, and only the text shows that
        // the sign was kept.
        EXPECT_EQ(reports[i]["values"][1].dump(), cases[i].json);
    }
}

TEST_F(OutboxAnalyticsTest, LocalTimeCarriesTheZoneOffset) {
    const char* old = std::getenv("TZ");
    // Copied at once, because the setenv calls below may overwrite the text that getenv pointed
    // to.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        const char* local;
    };
    // POSIX zone strings count hours west of UTC as positive, so the signs look reversed: CET-1 is
    // one hour ahead and turns 15:20 into 16:20+01:00, while HST10 is ten hours behind and gives
    // 05:20-10:00.
    const Case cases[] = {
        {"UTC0", "2026-12-23T15:20:15.123+00:00"},
        {"CET-1", "2026-12-23T16:20:15.123+01:00"},
        {"IST-5:30", "2026-12-23T20:50:15.123+05:30"},
        {"HST10", "2026-12-23T05:20:15.123-10:00"},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(localTimeText(fixedTime()), c.local) << c.zone;
    }
    // TZ belongs to the whole process, so it is put back for later tests. A variable that was not
    // set is removed, since an empty TZ is not the same as none.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(OutboxAnalyticsTest, EveryReportIsInTheFileOnceFlushedAndAtExit) {
    OutboxSettings s = settings();
    // More than the 600 reports sent, so the queue has room for them all even if the writer thread
    // lags behind.
    s.queueCapacity = 1000;
    {
        OutboxAnalytics analytics(s);
        for (int i = 0; i < 300; ++i) analytics.gameStarted(std::to_string(i));
        ASSERT_TRUE(analytics.flush());
        EXPECT_EQ(outboxReports(path()).size(), 300u);
        // No flush follows this half: the service's destructor has to write it out.
        for (int i = 300; i < 600; ++i) analytics.gameStarted(std::to_string(i));
    }
    const auto reports = outboxReports(path());
    ASSERT_EQ(reports.size(), 600u);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(reports[static_cast<std::size_t>(i)]["values"][0], std::to_string(i));
}

// Builds a file with two good lines, garbage between them and a torn end, then checks what a
// restarted service and a reader make of it.
TEST_F(OutboxAnalyticsTest, ATornLastLineIsCutAtStartAndDamagedLinesAreSkipped) {
    std::string good;
    {
        OutboxAnalytics analytics(settings());
        analytics.gameStarted("1");
        analytics.gameStarted("2");
    }
    // A line of garbage in the middle and the first half of a report at the end (a crash mid-write).
    std::string text = test::fileText(path());
    const std::size_t second = text.find('\n') + 1;
    text.insert(second, "not a report\n");
    text += R"({"event":"game_started","val)";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the service opens it.
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;

    LogCapture log;
    {
        // The warning is expected before any report is sent, so the cut happens on construction.
        // Its 28 bytes are the length of the fragment appended above.
        OutboxAnalytics analytics(settings());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "skipped a torn last line of 28 bytes"));
        analytics.gameStarted("3");
    }
    const OutboxFile::ReadResult read = OutboxFile(path()).read();
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.damaged, 1u);
    ASSERT_EQ(read.damagedPlaces.size(), 1u);
    EXPECT_EQ(read.damagedPlaces[0], path() + ":2");
    // Report 3 parses as a line of its own; had the fragment stayed, the new report would have
    // been joined to it and lost.
    EXPECT_EQ(parseReportLine(read.entries[2].line).value()["values"][0], "3");
}

}  // namespace
}  // namespace vt
