// The local services' file used from a worker thread: another program holding it locked never
// holds up a frame, and nothing is lost meanwhile (no profile asked for again, no score dropped);
// at exit a lock that stays is given up at once.
#include "services/OutboxTestSupport.h"

#include "app/game/GameSetup.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/ServiceStoreWorker.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vt {
namespace {

constexpr LocalDateTime kNow{2026, 5, 2, 18, 30, 0};

// Another program's hold on the file: an exclusive transaction on a connection of its own.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        lock();
    }
    ~OtherProgram() {
        unlock();
        sqlite3_close(db_);
    }
    void lock() {
        if (!locked_) locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void unlock() {
        if (locked_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

std::int64_t storedScore(const std::string& path, std::int64_t profile) {
    LocalServicesStore store(path);
    const auto entry = store.entryOf("board", profile);
    return entry ? entry->score : -1;
}

TEST(ServiceStoreWorker, AFileLockedByAnotherProgramHoldsUpNoFrameAndLosesNothing) {
    ScopedAppFolders folders;
    ScopedClock clock(kNow);
    const std::string path = LocalServicesStore::defaultPath();
    std::int64_t mara = 0;
    {
        LocalServicesStore made(path);
        mara = *made.addProfile("Mara", true, kNow);
        ASSERT_TRUE(made.submitScore("board", mara, 9, kNow));
    }
    OtherProgram other(path);
    ASSERT_TRUE(other.locked());
    LogCapture log;
    {
        Engine engine;
        engine.adoptScene(engine.newScene("Menu"));
        GameServicesCatalogue catalogue;
        catalogue.leaderboards.push_back({"board", "Levels"});
        // Opening the file waits for the lock on the worker; on this thread it would never end.
        LocalServices services = provideLocalServices(engine, catalogue);
        bool signedIn = false;
        services.games->signIn([&](bool ok) { signedIn = ok; });
        // Frames go on while the worker waits for the file, and the log hears why.
        ASSERT_TRUE(test::eventually([&] {
            engine.frame(0.02f);
            return log.contains(LogLevel::Warning, "The game services file " + path + " is locked by another program");
        }));
        for (int i = 0; i < 20; ++i) engine.frame(0.02f);
        EXPECT_FALSE(signedIn);
        EXPECT_EQ(services.screens->top<SignInScreen>(), nullptr) << "the profile is not asked for again";

        other.unlock();
        ASSERT_TRUE(test::eventually([&] {
            engine.frame(0.02f);
            return signedIn;
        }));
        EXPECT_EQ(services.games->playerName(), "Mara");

        // A score posted while the file is locked again is stored once it is free.
        other.lock();
        bool posted = false;
        services.games->reportScore(12, "board", [&](bool ok) { posted = ok; });
        for (int i = 0; i < 10; ++i) engine.frame(0.02f);
        EXPECT_FALSE(posted);
        other.unlock();
        ASSERT_TRUE(test::eventually([&] {
            engine.frame(0.02f);
            return posted;
        }));
        EXPECT_EQ(storedScore(path, mara), 12);

        // Locked at exit: the last score is given up at once, with an error.
        other.lock();
        services.games->reportScore(15, "board", nullptr);
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not store a score in the game services file " + path));
    other.unlock();
    EXPECT_EQ(storedScore(path, mara), 12);
    EXPECT_EQ(log.count(LogLevel::Error, "Could not open the game services file " + path +
                                             " (database is locked); profiles, scores and ratings are kept in memory "
                                             "for this run"),
              0);
}

}  // namespace
}  // namespace vt
