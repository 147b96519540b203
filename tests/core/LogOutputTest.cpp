// The log's outputs: a message repeated back to back is one line and a count, on the console and
// in the file; the file is rotated at its size limit. Captures still see every message.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace vt {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vantrek-log-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        path_ = (folder_ / "game.log").string();
    }
    void TearDown() override {
        Log::closeFile();
        Log::setFileLimit(Log::kDefaultFileLimit);
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::string path_;
};

TEST_F(LogOutputTest, RepeatsAreFoldedIntoACountInTheFileAndOnTheConsole) {
    ASSERT_TRUE(Log::openFile(path_));
    LogCapture cap;
    ::testing::internal::CaptureStderr();
    Log::info("Starting");
    for (int i = 0; i < 1260; ++i) Log::info("Zombies are coming");
    Log::warning("Zombies are coming");  // another level is another message
    Log::info("Done");
    Log::info("Done");
    Log::flush();
    const std::string console = ::testing::internal::GetCapturedStderr();
    Log::closeFile();

    const std::string expected =
        "[info] Starting\n[info] Zombies are coming\n[info] \u2026 (repeated 1259 times)\n"
        "[warning] Zombies are coming\n[info] Done\n[info] \u2026 (repeated 1 time)\n";
    EXPECT_EQ(readText(path_), expected);
    EXPECT_EQ(console, expected);
    EXPECT_EQ(cap.count(LogLevel::Info, "Zombies are coming"), 1260);  // tests still see each one
}

TEST_F(LogOutputTest, TheFileIsRotatedAtItsLimit) {
    Log::setFileLimit(1000);
    ASSERT_TRUE(Log::openFile(path_));
    Log::setConsoleEnabled(false);
    for (int i = 0; i < 100; ++i) Log::info("Run " + std::to_string(i) + " of a level, with a line of some length");
    Log::setConsoleEnabled(true);
    Log::closeFile();
    const std::string current = readText(path_), previous = readText(path_ + ".1");
    EXPECT_LE(current.size(), 1000u);
    EXPECT_LE(previous.size(), 1000u);
    EXPECT_GT(previous.size(), 900u);
    EXPECT_NE(current.find("Run 99 of"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

    // Opened again, the file goes on from its size: the limit holds across runs.
    ASSERT_TRUE(Log::openFile(path_));
    Log::setConsoleEnabled(false);
    for (int i = 0; i < 30; ++i) Log::info("Next run " + std::to_string(i) + " with a line of some length too");
    Log::setConsoleEnabled(true);
    Log::closeFile();
    EXPECT_LE(readText(path_).size(), 1000u);
}

// Anything but a regular file in the log's place is refused at once; a FIFO nobody reads would
// otherwise hold the open up for good.
TEST_F(LogOutputTest, AFifoOrADeviceIsRefusedWithTheReason) {
    const std::string fifo = (folder_ / "fifo.log").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/full"), folder_.string()}) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_FALSE(Log::openFile(path, &reason));
        EXPECT_FALSE(reason.empty());
        Log::info("goes to the console and the captures only");
    }
}

// A log that can no longer be written (the disk is full; here a file size limit stands in for it,
// in a child process) is let go with one warning on the console, and the game goes on.
TEST_F(LogOutputTest, ALogThatCanNoLongerBeWrittenIsLetGoWithOneWarning) {
    int console[2];
    ASSERT_EQ(::pipe(console), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(console[1], STDERR_FILENO);
        ::close(console[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{300, 300};
        if (!Log::openFile(path_) || ::setrlimit(RLIMIT_FSIZE, &tiny) != 0) _exit(10);
        for (int i = 0; i < 50; ++i) Log::info("Line " + std::to_string(i) + " of a run that fills the disk");
        Log::closeFile();
        _exit(0);
    }
    ::close(console[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(console[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(console[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    const std::string warning = "[warning] The log file " + path_ + " cannot be written (";
    const std::size_t first = out.find(warning);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(warning, first + 1), std::string::npos) << "said once: " << out;
    EXPECT_NE(out.find("Line 49 of a run"), std::string::npos) << "the console goes on";
    EXPECT_LE(fs::file_size(path_), 300u);
}

}  // namespace
}  // namespace vt
