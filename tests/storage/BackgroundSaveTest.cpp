// Saves handed to the writer thread: the caller never waits for the disk, a load sees every save
// made before it, the file is one whole record at every moment, and failures still reach the log.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/PlayerDataStream.h"
#include "storage/SaveSystem.h"
#include "storage/SaveWriter.h"

namespace vt {
namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every sync waits until the test opens the gate: the disk as slow as the test wants.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int pass(int fd) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [this] { return open_; });
        return ::fsync(fd);
    }
    int waiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

class BackgroundSaveTest : public ::testing::Test {
protected:
    void SetUp() override { SaveSystem::setBackgroundWrites(true); }
    void TearDown() override {
        SaveSystem::setBackgroundWrites(false);  // waits for the writer
        AtomicFile::setSyncFunction(nullptr);
        AtomicFile::setStepHook(nullptr);
    }
    ScopedAppFolders scope_;
};

TEST_F(BackgroundSaveTest, ASaveReturnsWhileTheDiskIsBusyAndLoadsSeeIt) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, 1.0f)));
    ASSERT_TRUE(SaveSystem::waitForSaves());

    Gate gate;
    AtomicFile::setSyncFunction([&gate](int fd) { return gate.pass(fd); });
    for (int flags = 2; flags <= 50; ++flags) ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, float(flags))));
    while (gate.waiting() == 0) std::this_thread::yield();  // the writer is stuck in its first sync

    // Every load in the meantime sees the last save, though the disk holds none of them yet.
    const auto loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->yellowFlag, 50.0f);
    EXPECT_EQ(readBytes(SaveSystem::progressPath()), PlayerDataStream::encode(PlayerData(1, 1.0f)));

    gate.open();
    ASSERT_TRUE(SaveSystem::waitForSaves());
    EXPECT_EQ(readBytes(SaveSystem::progressPath()), PlayerDataStream::encode(PlayerData(1, 50.0f)));
    // Saves that waited were folded into the newest one: far fewer writes than saves.
    EXPECT_LE(gate.waiting(), 2 * 3);
}

TEST_F(BackgroundSaveTest, TheFileIsAlwaysOneWholeRecord) {
    std::atomic<bool> done{false};
    std::atomic<int> damaged{0}, read{0};
    const std::string path = SaveSystem::progressPath();
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, 0.0f)));
    ASSERT_TRUE(SaveSystem::waitForSaves());
    std::thread reader([&] {
        while (!done) {
            const auto decoded = PlayerDataStream::decode(readBytes(path));
            if (decoded.outcome != PlayerDataStream::Outcome::Record) ++damaged;
            ++read;
        }
    });
    for (int i = 1; i <= 300; ++i) {
        SaveSystem::SavePlayer(PlayerData(1, float(i)));
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(SaveSystem::waitForSaves());
    done = true;
    reader.join();
    EXPECT_GT(read.load(), 0);
    EXPECT_EQ(damaged.load(), 0);
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 300.0f);
}

// A run far faster than real time saves many times a second: the writes are spaced out, the
// newest record of each stretch the one written, and a wait for the saves does not wait longer.
TEST_F(BackgroundSaveTest, ABurstOfSavesTakesAFewWritesNotOneEach) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, 0.0f)));
    ASSERT_TRUE(SaveSystem::waitForSaves());
    std::atomic<int> syncs{0};
    AtomicFile::setSyncFunction([&syncs](int fd) {
        ++syncs;
        return ::fsync(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, float(i))));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(SaveSystem::waitForSaves());
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 100.0f);
    EXPECT_EQ(readBytes(SaveSystem::progressPath()), PlayerDataStream::encode(PlayerData(1, 100.0f)));
    // Each write syncs the file and its folder; one starts at most every kMinGap, and the wait
    // for the saves starts the last at once.
    const auto gaps = std::chrono::duration_cast<std::chrono::milliseconds>(spent) / SaveWriter::kMinGap;
    EXPECT_LE(syncs.load(), 2 * (static_cast<int>(gaps) + 2));
    EXPECT_GT(syncs.load(), 0);
}

TEST_F(BackgroundSaveTest, AFailedWriteIsLoggedAndReported) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, 30.0f)));
    ASSERT_TRUE(SaveSystem::waitForSaves());
    AtomicFile::setStepHook([](AtomicFile::Step step) {
        return step == AtomicFile::Step::WroteAll ? AtomicFile::HookAction::Fail : AtomicFile::HookAction::Continue;
    });
    LogCapture cap;
    SaveSystem::SavePlayer(PlayerData(4, 40.0f));
    EXPECT_FALSE(SaveSystem::waitForSaves());
    AtomicFile::setStepHook(nullptr);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not save the progress to " + SaveSystem::progressPath()));
    // As with a save on the caller's thread, the file keeps the record before.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Level, 3);
    EXPECT_TRUE(SaveSystem::waitForSaves());  // the failure is reported once
}

}  // namespace
}  // namespace vt
