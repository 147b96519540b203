// `vantrek-sim progress show|set` on a fresh data folder, through the real executable.
#include "sim/SimProcess.h"

#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

using Result = test::SimProcess;
Result run(const std::string& args) { return test::runSim(args); }

TEST(ProgressCommand, ShowsWhatSetWroteAndFailsWithoutARecord) {
    ScopedAppFolders folders;
    const std::string dir = " --data-dir '" + folders.dataPath() + "'";
    EXPECT_EQ(run("progress show" + dir).status, 1);

    ASSERT_EQ(run("progress set --level 3 --flags 125" + dir).status, 0);
    Result shown = run("progress show" + dir);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "{\"Level\":3,\"yellowFlag\":125}\n");

    ASSERT_EQ(run("progress set --level -2 --flags 12.5" + dir).status, 0);
    EXPECT_EQ(run("progress show" + dir).out, "{\"Level\":-2,\"yellowFlag\":12.5}\n");
}

}  // namespace
}  // namespace vt
