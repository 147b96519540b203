// `vantrek-sim progress show|set` on a fresh data folder, through the real executable.
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace vt {
namespace {

struct Result {
    int status;
    std::string out;
};

Result run(const std::string& args) {
    const std::string command = std::string(VANTREK_SIM_EXE) + " " + args + " 2>/dev/null";
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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
