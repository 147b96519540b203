// vantrek-sim's exit statuses and option checks, through the real executable.
#include "platform/store/ScopedAppFolders.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace vt {
namespace {

using Result = test::CommandResult;

// stdout and stderr together.
Result run(const std::string& args) { return test::runSim(args, true); }

class ExitStatus : public ::testing::Test {
protected:
    // The text starts with a space so that it can be appended straight to other options. The paths
    // are in single quotes, which keeps a path with spaces one argument.
    std::string common() const {
        return " --quiet --content '" VANTREK_CONTENT "' --data-dir '" + folders_.dataPath() + "'";
    }
    // Each test gets a fixture object of its own, while all runs within one test share this data
    // folder.
    ScopedAppFolders folders_;
};

TEST_F(ExitStatus, HelpStatesTheStatuses) {
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Exit status: 0 when the run"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("3 when the run went on but logged errors"), std::string::npos) << help.out;
}

TEST_F(ExitStatus, OutOfRangeValuesAreRefused) {
    const std::pair<const char*, const char*> refused[] = {
        {"--seconds -5", "--seconds"},
        {"--seconds 0", "--seconds"},
        {"--seconds nan", "--seconds"},
        {"--dt inf", "--dt"},
        {"--frames -5", "--frames"},
        {"--frames 0", "--frames"},
        {"--frames 99999999999", "--frames"},
        {"--scene 99999999999", "no scene 99999999999"},
        {"--seconds 0x1p-3", "'0x1p-3' is not a number"},
        {"--data-dir ''", "an empty folder name"},
        {"--cache-dir ''", "an empty folder name"},
        {"--log ''", "an empty file name"},
        {"--log /dev/full", "/dev/full is not a regular file"},
    };
    for (const auto& [args, says] : refused) {
        SCOPED_TRACE(args);
        const Result r = run(std::string(args) + common());
        EXPECT_NE(r.status, 0);
        EXPECT_LT(r.status, 128);  // refused, not aborted
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Ran "), std::string::npos) << r.out;
    }
    const Result sub = run("progress show --data-dir ''");
    EXPECT_NE(sub.status, 0);
    EXPECT_NE(sub.out.find("an empty folder name"), std::string::npos) << sub.out;
}

// A run that cannot keep the progress still runs, and says so in its status.
TEST_F(ExitStatus, ARunThatLoggedErrorsSaysSo) {
    const std::string scene = " --scene '" VANTREK_FIXTURES "/level/RockInTheLane.json' --seconds 0.5";
    // The same run with nothing in the way ends with 0, so the 3 below comes from the folder put
    // at the save path.
    EXPECT_EQ(run(scene + common()).status, 0);
    std::filesystem::create_directories(folders_.dataPath() + "/player.data");  // no file can be saved there
    const Result r = run(scene + common());
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("player.data is not a regular file"), std::string::npos) << r.out;
}

TEST_F(ExitStatus, ALogInAMissingFolderIsRefused) {
    const std::string missing = folders_.dataPath() + "/missing";
    const Result r = run("--frames 1 --log '" + missing + "/x.log'" + common());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("of the log file does not exist"), std::string::npos) << r.out;
    // The option must not create the folder as a side effect of being refused.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The log file in the data folder is a FIFO (nobody reads it): the open would wait for a reader
// for good. It is refused with a warning, and the run goes on.
TEST_F(ExitStatus, ALogThatIsAFifoIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo((folders_.dataPath() + "/vantrek-sim.log").c_str(), 0600), 0);
    const Result r = run("--frames 1 --content '" VANTREK_CONTENT "' --data-dir '" + folders_.dataPath() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Cannot write the log file " + folders_.dataPath() + "/vantrek-sim.log (not a regular file)"),
              std::string::npos)
        << r.out;
}

// Another program holds services.db in an exclusive transaction for the whole run: the run goes on
// (its worker waits), and at the exit the wait is given up with an error that the status counts,
// before the process's own teardown (which used to find the log already gone and abort).
TEST_F(ExitStatus, AServicesFileLockedForTheWholeRunEndsItWithAnErrorNotACrash) {
    const std::string menu = " --frames 20" + common();
    ASSERT_EQ(run(menu).status, 0);  // makes services.db
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folders_.dataPath() + "/services.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Result r = run(menu);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("is locked by another program: its profiles and scores wait for it"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("stayed locked by another program until the exit"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("AddressSanitizer"), std::string::npos) << r.out;
    EXPECT_EQ(run(menu).status, 0) << "free again: the file is used as before";
}

}  // namespace
}  // namespace vt
