// `vantrek-sim analytics` prints the outbox of the data folder; a bad collector URL stops either
// executable at start with the reason.
#include "support/RunCommand.h"

#include "platform/services/OutboxAnalytics.h"
#include "platform/store/FileLock.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace vt {
namespace {

using Result = test::CommandResult;
// withErrors adds stderr to the captured output. It is off by default, so tests can check the
// exact lines on stdout without messages mixed in.
Result run(const std::string& args, bool withErrors = false) { return test::runSim(args, withErrors); }

TEST(AnalyticsCommand, PrintsTheReportsOldestFirstAndSkipsDamagedLines) {
    ScopedAppFolders folders;
    const std::string dir = " --data-dir '" + folders.dataPath() + "'";
    // A data folder without reports is no error: the status is 0 and nothing is printed.
    Result empty = run("analytics" + dir);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");

    OutboxSettings s;
    s.folder = folders.dataPath();
    {
        // The block ends the writer before the command, a process of its own, reads the same
        // outbox.
        OutboxAnalytics analytics(s);
        analytics.gameStarted("1");
        analytics.gameFinished(true, 10);
    }
    std::ofstream(OutboxAnalytics::outboxPath(s.folder), std::ios::app) << "garbage\n";
    const Result shown = run("analytics" + dir);
    EXPECT_EQ(shown.status, 0);
    const std::size_t first = shown.out.find('\n');
    ASSERT_NE(first, std::string::npos);
    // The expected texts end in a comma because more fields follow on each line; only the start is
    // compared. Position 0 and the position after the first line break prove the order.
    EXPECT_EQ(shown.out.find(R"({"event":"game_started","values":["1"],)"), 0u) << shown.out;
    EXPECT_EQ(shown.out.find(R"({"event":"game_finished","values":[true,10.0,{}],)"), first + 1) << shown.out;
    // Two line breaks mean two reports: the damaged line leaves no trace on stdout, and is
    // mentioned only when stderr is captured too.
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 2);
    EXPECT_NE(run("analytics" + dir, true)
                  .out.find("Skipped 1 damaged lines of the analytics outbox (" +
                            OutboxAnalytics::outboxPath(s.folder) + ":3)"),
              std::string::npos);
}

// Another program holding the outbox's lock for good: the command waits a moment, then says so.
TEST(AnalyticsCommand, AnOutboxLockedByAnotherProgramIsReportedNotWaitedFor) {
    ScopedAppFolders folders;
    OutboxSettings s;
    s.folder = folders.dataPath();
    {
        OutboxAnalytics analytics(s);
        analytics.gameStarted("1");
    }
    // The lock is taken on the ".lock" file beside the outbox, with no waiting, and is held until
    // the test ends. The check that follows makes sure it was really obtained; otherwise the
    // command would have nothing to run into.
    const FileLock other(OutboxAnalytics::outboxPath(s.folder) + ".lock", true, std::chrono::milliseconds(0));
    ASSERT_EQ(other.state(), FileLock::State::Held);
    const Result r = run("analytics --data-dir '" + folders.dataPath() + "'", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Cannot read the analytics outbox: " + OutboxAnalytics::outboxPath(s.folder) +
                         ".lock is held by another process"),
              std::string::npos)
        << r.out;
}

TEST(AnalyticsCommand, ABadCollectorUrlIsRefusedWithItsReason) {
    // 70000 is above 65535, the highest port. With --frames 1 the run would still end soon if the
    // address were accepted.
    const Result r = run("--analytics-url http://host:70000/ --frames 1", true);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(
        r.out.find("--analytics-url: the collector URL 'http://host:70000/' has the port '70000': a number from 1 "
                   "to 65535 was expected"),
        std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace vt
