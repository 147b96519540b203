// The log's outputs: a message repeated back to back is one line and a count, on the console and
// in the file; the file is rotated at its size limit. Captures still see every message.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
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

}  // namespace
}  // namespace vt
