// `vantrek-sim progress show|set` on a fresh data folder, through the real executable.
#include "support/RunCommand.h"

#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

using Result = test::CommandResult;
Result run(const std::string& args) { return test::runSim(args); }

TEST(ProgressCommand, ShowsWhatSetWroteAndFailsWithoutARecord) {
    ScopedAppFolders folders;
    const std::string dir = " --data-dir '" + folders.dataPath() + "'";
    EXPECT_EQ(run("progress show" + dir).status, 1);

    ASSERT_EQ(run("progress set --level 3 --flags 125" + dir).status, 0);
    Result shown = run("progress show" + dir);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "{\"Level\":3,\"yellowFlag\":125}\n");

    ASSERT_EQ(run("progress set --level -2 --flags 12.5 --force" + dir).status, 0);
    EXPECT_EQ(run("progress show" + dir).out, "{\"Level\":-2,\"yellowFlag\":12.5}\n");
}

// Values the game can never hold are refused and leave the file as it was; negative ones need --force.
TEST(ProgressCommand, RefusesWhatTheGameCannotHold) {
    ScopedAppFolders folders;
    const std::string dir = " --data-dir '" + folders.dataPath() + "'";
    ASSERT_EQ(run("progress set --level 4 --flags 40" + dir).status, 0);
    const char* refused[] = {
        "--level 4 --flags nan", "--level 4 --flags inf", "--level 4 --flags -inf",         "--level 4 --flags 1e40",
        "--level 4 --flags -5",  "--level -1 --flags 3",  "--level 4 --flags 1e40 --force",
    };
    for (const char* args : refused) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(std::string("progress set ") + args + dir).status, 2);
        EXPECT_EQ(run("progress show" + dir).out, "{\"Level\":4,\"yellowFlag\":40}\n");
    }
    EXPECT_NE(run("progress set --level 99999999999 --flags 1" + dir).status, 0);
    EXPECT_EQ(run("progress set --level 4 --flags -5 --force" + dir).status, 0);
    EXPECT_EQ(run("progress show" + dir).out, "{\"Level\":4,\"yellowFlag\":-5}\n");
}

// The flag count exactly as the file holds it: a whole count in all its digits, a fraction in the
// shortest text that reads back the same.
TEST(ProgressCommand, ShowsTheFlagCountExactly) {
    ScopedAppFolders folders;
    const std::string dir = " --data-dir '" + folders.dataPath() + "'";
    const std::pair<const char*, const char*> cases[] = {
        {"16777217", "16777216"},    {"10000000", "10000000"}, {"0.1", "0.1"},
        {"123456.789", "123456.79"}, {"3e38", "3e+38"},
    };
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(given);
        ASSERT_EQ(run(std::string("progress set --level 1 --flags ") + given + dir).status, 0);
        EXPECT_EQ(run("progress show" + dir).out, std::string("{\"Level\":1,\"yellowFlag\":") + shown + "}\n");
    }
}

}  // namespace
}  // namespace vt
