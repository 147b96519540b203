// The writer thread behind the analytics service: a full queue drops its oldest report with a
// counted warning; an outbox that cannot be written drops reports with one warning and never
// stops the game; the file is capped and rotated.
#include "services/OutboxTestSupport.h"

#include "platform/core/Log.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/services/OutboxWriter.h"
#include "platform/store/FileLock.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace vt {
namespace {

// The number goes in twice, as text in the values array, which levels() reads back, and as an
// integer in the second argument.
std::string line(int n) {
    return reportLine({"game_started", nlohmann::json::array({std::to_string(n)})},
                      {"s", "v", static_cast<std::uint64_t>(n), std::chrono::system_clock::now()});
}

// Gives the first value of each report in file order, oldest first, so one comparison checks both
// which reports survived and their order.
std::vector<std::string> levels(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : test::outboxReports(path)) out.push_back(r["values"][0]);
    return out;
}

TEST(OutboxWriter, AFullQueueDropsTheOldestReportWithACountedWarning) {
    ScopedAppFolders folders;
    const std::string path = folders.dataPath() + "/outbox.jsonl";
    // The writer stalls after its first line, as on a disk that stopped answering.
    std::mutex m;
    // Serves both directions: the writer's callback announces that it has stalled, and the test
    // announces the release. Each wait has its own condition, so a notification that came early or
    // was meant for the other side does no harm.
    std::condition_variable cv;
    bool stalled = false, release = false;
    WarningRelay relay;
    LogCapture log;
    {
        // The queue holds three reports. The callback uses the mutex, the flags and the condition
        // variable by reference, so they are declared before the writer and outlive it.
        OutboxWriter writer(std::make_shared<OutboxFile>(path), 3, relay, [&] {
            std::unique_lock<std::mutex> lock(m);
            stalled = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        });
        writer.push(line(1));
        {
            // Report 1 must have left the queue before the others are pushed. If it still took one
            // of the three places, a third report would be dropped and the counts below would not
            // hold.
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return stalled; });
        }
        // 2, 3 and 4 fill the queue, 5 pushes out 2 and 6 pushes out 3, which leaves 4, 5 and 6.
        for (int n = 2; n <= 6; ++n) writer.push(line(n));  // 2 and 3 make way for 5 and 6
        EXPECT_EQ(writer.droppedFromQueue(), 2u);
        EXPECT_EQ(log.count(LogLevel::Warning,
                            "Analytics queue full: the oldest waiting report was dropped (1 dropped "
                            "so far)"),
                  1);
        EXPECT_EQ(log.count(LogLevel::Warning,
                            "Analytics queue full: the oldest waiting report was dropped (2 dropped "
                            "so far)"),
                  1);
        {
            // The writer is destroyed at the end of the block, so its thread is let go first. The
            // flag changes under the mutex; otherwise the thread could test it, find it false and
            // miss the notification before it sleeps.
            std::lock_guard<std::mutex> lock(m);
            release = true;
        }
        cv.notify_all();
    }
    EXPECT_EQ(levels(path), (std::vector<std::string>{"1", "4", "5", "6"}));
}

TEST(OutboxWriter, AnOutboxThatCannotBeWrittenDropsReportsWithOneWarning) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> spoil;
        std::function<void(const std::string& path)> mend;
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); },
         [](const std::string& p) { fs::remove(p); }},
        {"a FIFO in its place (must not block)", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { fs::remove(p); }},
        {"its folder is a file",
         [](const std::string& p) {
             fs::remove_all(fs::path(p).parent_path());
             // The temporary stream creates an empty file under the folder's name and closes at
             // once, so no path below it can be opened.
             std::ofstream(fs::path(p).parent_path().string());
         },
         [](const std::string& p) {
             fs::remove(fs::path(p).parent_path());
             fs::create_directory(fs::path(p).parent_path());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedAppFolders folders;
        OutboxSettings s;
        s.folder = folders.dataPath() + "/analytics";
        s.flushWait = std::chrono::seconds(10);
        fs::create_directory(s.folder);
        const std::string path = OutboxAnalytics::outboxPath(s.folder);
        c.spoil(path);
        LogCapture log;
        OutboxAnalytics analytics(s);
        // Flushing after each report makes three separate failed writes, so the single warning
        // below stands for the whole outage and not for one batch.
        for (int i = 0; i < 3; ++i) {
            analytics.gameStarted("1");
            ASSERT_TRUE(analytics.flush());
        }
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Analytics outbox cannot be written ("));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "reports are dropped until it can"));

        // The same analytics object lives on, so writing has to recover without a restart. The
        // three earlier reports are gone for good: only "2" reaches the file.
        c.mend(path);
        analytics.gameStarted("2");
        ASSERT_TRUE(analytics.flush());
        EXPECT_TRUE(log.contains(LogLevel::Info, "Analytics outbox written again; 3 reports were dropped meanwhile"));
        EXPECT_EQ(levels(path), std::vector<std::string>{"2"});
    }
}

TEST(OutboxWriter, TheFileIsCappedAndRotatedKeepingTheNewestReports) {
    ScopedAppFolders folders;
    const std::string path = folders.dataPath() + "/outbox.jsonl";
    // The cap is counted in bytes, with one more for the line end. The numbers start at 10 so that
    // they all have two digits, as a shorter line would move the point of rotation.
    const std::size_t lineBytes = line(10).size() + 1;
    auto file = std::make_shared<OutboxFile>(path, 3 * lineBytes);
    WarningRelay relay;
    LogCapture log;
    for (int n = 10; n < 20; ++n) ASSERT_TRUE(file->append({line(n)}, false).ok);
    // Three lines a file: 10-12, 13-15 (replaced), 16-18 in the rotated file, 19 in the new one.
    EXPECT_LE(fs::file_size(path), 3 * lineBytes);
    EXPECT_LE(fs::file_size(file->rotatedPath()), 3 * lineBytes);
    // Reading covers the rotated file first and the current one after it, which puts 16 to 18
    // before 19.
    EXPECT_EQ(levels(path), (std::vector<std::string>{"16", "17", "18", "19"}));

    // Through the writer, the reports lost to rotation are counted in a warning.
    {
        OutboxWriter writer(file, 16, relay);
        // Each report is flushed before the next, so the queue plays no part. The current file
        // holds 19 to 21 when 22 rotates it and 16 to 18 are lost; 25 rotates again and 19 to 21
        // are lost, three reports each time.
        for (int n = 20; n < 26; ++n) {
            writer.push(line(n));
            ASSERT_TRUE(writer.flush(std::chrono::seconds(10)));
        }
    }
    relay.emit();
    EXPECT_EQ(levels(path), (std::vector<std::string>{"22", "23", "24", "25"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Analytics outbox full: 3 undelivered old reports were removed"));
}

// Another program holding the outbox's lock for good: the start, the reports, a scene change's
// flush and the exit never wait for it; the reports wait and are written once it lets go.
TEST(OutboxWriter, AnOutboxLockedByAnotherProgramHoldsNothingUp) {
    ScopedAppFolders folders;
    OutboxSettings s;
    s.folder = folders.dataPath();
    s.flushWait = std::chrono::seconds(30);  // a flush that waited for the lock would stall the test
    const std::string path = OutboxAnalytics::outboxPath(s.folder);
    LogCapture log;
    {
        auto other = std::make_unique<FileLock>(path + ".lock", true, std::chrono::milliseconds(0));
        ASSERT_EQ(other->state(), FileLock::State::Held);
        OutboxAnalytics analytics(s);
        analytics.gameStarted("1");
        analytics.gameStarted("2");
        EXPECT_TRUE(analytics.flush()) << "the flush waited for the lock";
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Analytics outbox locked by another program ("));

        other.reset();
        ASSERT_TRUE(test::eventually([&] { return levels(path).size() == 2; }));
        analytics.gameStarted("3");
        ASSERT_TRUE(analytics.flush());
        EXPECT_EQ(levels(path), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_TRUE(log.contains(LogLevel::Info, "Analytics outbox free again"));

        // Locked again at exit: one bounded last try, and the loss is told.
        other = std::make_unique<FileLock>(path + ".lock", true, std::chrono::milliseconds(0));
        analytics.gameStarted("4");
        ASSERT_TRUE(analytics.flush());
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Analytics outbox still locked by another program at exit ("));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "1 report was not written"));
    EXPECT_EQ(levels(path), (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace vt
