/*
 * Checks that replacing a file is all or nothing: a reader finds the whole old content or the
 * whole new content. A write passes through a fixed series of steps, and a static hook is asked at
 * each one whether to continue, fail or stop as if the process had died. The tests interrupt each
 * step in turn, clear the hook and read the target back. Others provoke real errors, check the
 * size limit for reading and look at which leftover temporary files a later write removes.
 */
#include "platform/store/AtomicFile.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace vt {
namespace {

using Bytes = std::vector<uint8_t>;
using Step = AtomicFile::Step;
using Action = AtomicFile::HookAction;

// Listed in the order a write passes them, which StepsArePassedInOrder relies on. The tests below
// take Renamed as the dividing line between old and new content.
const Step kAllSteps[] = {Step::CreatedTemp, Step::WrotePart, Step::WroteAll,    Step::SyncedFile,
                          Step::ClosedTemp,  Step::Renamed,   Step::SyncedFolder};

class AtomicFileTest : public ::testing::Test {
protected:
    // Keeps a hook from acting on the next test when an ASSERT ends this one before its own reset.
    void TearDown() override { AtomicFile::setStepHook(nullptr); }

    std::string folder() const { return scope_.dataPath(); }
    std::string target() const { return folder() + "/record.bin"; }

    // A failed read is reported as a test failure here, and the caller still gets whatever is in
    // the buffer.
    Bytes readBack() const {
        Bytes out;
        std::string error;
        EXPECT_TRUE(AtomicFile::readWhole(target(), out, &error)) << error;
        return out;
    }
    // Directory order is unspecified, so comparing the result with a list is sound for a single
    // name; more names would need sorting first.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
        return names;
    }
    // Makes the hook answer `action` at `when` and Continue everywhere else.
    static void interruptAt(Step when, Action action) {
        // Captures by value, because the hook is called long after this function's parameters are
        // gone.
        AtomicFile::setStepHook([when, action](Step step) { return step == when ? action : Action::Continue; });
    }

    ScopedAppFolders scope_;
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // 500 bytes are replaced by 3, so any part of the old content left behind would show in the
    // comparison.
    const Bytes longOld(500, 0xAB);
    const Bytes shortNew = {1, 2, 3};
    std::string error;
    ASSERT_TRUE(AtomicFile::writeWhole(target(), longOld, &error)) << error;
    ASSERT_TRUE(AtomicFile::writeWhole(target(), shortNew, &error)) << error;
    EXPECT_EQ(readBack(), shortNew);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"record.bin"});

    ASSERT_TRUE(AtomicFile::writeWhole(target(), {}, &error)) << error;  // an empty content is a content
    EXPECT_TRUE(readBack().empty());
}

TEST_F(AtomicFileTest, StepsArePassedInOrder) {
    std::vector<Step> seen;
    AtomicFile::setStepHook([&](Step step) {
        seen.push_back(step);
        return Action::Continue;
    });
    // Also shows that a caller who does not want the reason may pass a null error pointer.
    ASSERT_TRUE(AtomicFile::writeWhole(target(), {1, 2, 3, 4}, nullptr));
    EXPECT_EQ(seen, std::vector<Step>(std::begin(kAllSteps), std::end(kAllSteps)));
}

// A failure at any point before the rename keeps the old file and cleans up; from the rename on,
// the new content is in place (a folder sync that fails is only a warning).
TEST_F(AtomicFileTest, FailureAtEveryStepKeepsOldOrNewContentAndCleansUp) {
    const Bytes oldBytes = {9, 9, 9, 9, 9, 9};
    const Bytes newBytes = {1, 2, 3};
    for (Step step : kAllSteps) {
        SCOPED_TRACE(AtomicFile::stepName(step));
        ASSERT_TRUE(AtomicFile::writeWhole(target(), oldBytes, nullptr));
        interruptAt(step, Action::Fail);
        std::string error;
        const bool written = AtomicFile::writeWhole(target(), newBytes, &error);
        // Reset before reading back and before the next round's setup write, which must not be
        // interrupted.
        AtomicFile::setStepHook(nullptr);
        const bool afterRename = step == Step::Renamed || step == Step::SyncedFolder;
        // A failure from the rename on still counts as written, since the new content is already
        // the target's.
        EXPECT_EQ(written, afterRename);
        if (!afterRename) {
            // The reason names the step, which shows that the write stopped where the hook asked
            // and not for some other cause.
            EXPECT_NE(error.find(AtomicFile::stepName(step)), std::string::npos) << error;
        }
        EXPECT_EQ(readBack(), afterRename ? newBytes : oldBytes);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"record.bin"});
    }
}

// A process killed mid-write leaves its temporary file behind but never a mixed target.
TEST_F(AtomicFileTest, CrashAtEveryStepLeavesOldOrNewContent) {
    const Bytes oldBytes = {9, 9, 9, 9, 9, 9};
    const Bytes newBytes = {1, 2, 3};
    for (Step step : kAllSteps) {
        SCOPED_TRACE(AtomicFile::stepName(step));
        ASSERT_TRUE(AtomicFile::writeWhole(target(), oldBytes, nullptr));
        interruptAt(step, Action::Crash);
        // False even when the rename has happened, unlike Action::Fail. After a crash, a false
        // result therefore says nothing about which content is in place. The folder is not listed
        // here, as a temporary file may remain.
        EXPECT_FALSE(AtomicFile::writeWhole(target(), newBytes, nullptr));
        AtomicFile::setStepHook(nullptr);
        const bool afterRename = step == Step::Renamed || step == Step::SyncedFolder;
        EXPECT_EQ(readBack(), afterRename ? newBytes : oldBytes);
        // The next write still works beside whatever the crash left.
        ASSERT_TRUE(AtomicFile::writeWhole(target(), newBytes, nullptr));
        EXPECT_EQ(readBack(), newBytes);
    }
}

TEST_F(AtomicFileTest, RealFailuresReportAReasonAndTouchNothing) {
    std::string error;
    // The missing parent folder is not created; the write fails and the reason gives the full
    // target path.
    EXPECT_FALSE(AtomicFile::writeWhole(folder() + "/missing/record.bin", {1}, &error));
    EXPECT_NE(error.find(folder() + "/missing/record.bin"), std::string::npos) << error;

    // A folder in the target's place is not replaced by a file.
    fs::create_directory(target());
    // A file inside makes it possible to see that the folder was neither emptied nor replaced.
    std::ofstream(target() + "/inside") << "kept";
    // Cleared so that the text of the first failure cannot pass for the second.
    error.clear();
    EXPECT_FALSE(AtomicFile::writeWhole(target(), {1, 2}, &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(target() + "/inside"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"record.bin"});
}

TEST_F(AtomicFileTest, ReadWholeRejectsMissingFoldersAndOversizedFiles) {
    // Starts with a byte in it to show that a failed read empties the buffer instead of leaving
    // old content for the caller.
    Bytes out = {7};
    std::string error;
    EXPECT_FALSE(AtomicFile::exists(target()));
    EXPECT_FALSE(AtomicFile::readWhole(target(), out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find(target()), std::string::npos);

    // exists() accepts a folder, so it does not promise that readWhole() will succeed on the same
    // path.
    EXPECT_TRUE(AtomicFile::exists(folder()));
    EXPECT_FALSE(AtomicFile::readWhole(folder(), out, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    ASSERT_TRUE(AtomicFile::writeWhole(target(), Bytes(11, 1), nullptr));
    // The limit is inclusive: 11 bytes pass a limit of 11 and are refused at 10.
    EXPECT_TRUE(AtomicFile::readWhole(target(), out, &error, 11));
    EXPECT_EQ(out.size(), 11u);
    EXPECT_FALSE(AtomicFile::readWhole(target(), out, &error, 10));
    EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A pid no process has: the largest the kernel hands out, unless something runs under it.
long deadPid() {
    // Signal 0 delivers nothing and merely tests for the process. ESRCH is required because EPERM
    // also makes kill fail, yet means that the process exists. The loop tries 303 pids, 4194303
    // down to 4194001.
    for (long pid = 4194303; pid > 4194000; --pid)
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
    // The caller must check for this, since a negative pid addresses a process group or many
    // processes instead of one.
    return -1;
}

TEST_F(AtomicFileTest, AWriteClearsTemporaryFilesOfDeadWritersButNotOfLiveOnes) {
    const long dead = deadPid();
    ASSERT_GT(dead, 0);
    // The name is the target path, ".tmp-", the writer's pid and a further number. The pid is what
    // lets a later write tell an abandoned file from one still in use.
    const std::string deadTemp = target() + ".tmp-" + std::to_string(dead) + "-3";
    const std::string liveTemp = target() + ".tmp-1-7";  // pid 1 is always alive
    const std::string otherFile = folder() + "/other.bin.tmp-" + std::to_string(dead) + "-1";
    for (const std::string& p : {deadTemp, liveTemp, otherFile}) std::ofstream(p) << "partial";

    std::string error;
    // Cleaning up is a side effect of an ordinary write to the same target; no separate call is
    // needed.
    ASSERT_TRUE(AtomicFile::writeWhole(target(), {9, 9}, &error)) << error;
    EXPECT_FALSE(fs::exists(deadTemp));
    EXPECT_TRUE(fs::exists(liveTemp));
    EXPECT_TRUE(fs::exists(otherFile));  // another target's leftovers are its own business
    EXPECT_EQ(readBack(), (Bytes{9, 9}));
}

}  // namespace
}  // namespace vt
