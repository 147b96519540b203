// The local services' file: what it keeps survives reopening, and a damaged file is moved aside
// with an error instead of being lost or stopping the game.
#include "platform/core/Log.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace vt {
namespace {

// A fixed time, so that stored times can be compared exactly.
constexpr LocalDateTime kAt{2026, 1, 2, 3, 4, 5};

TEST(LocalServicesStore, ProfilesScoresAchievementsAndRatingsSurviveReopening) {
    ScopedAppFolders folders;
    {
        LocalServicesStore store(LocalServicesStore::defaultPath());
        // An in-memory store would keep nothing for the second half of the test, so there is no
        // point in going on.
        ASSERT_FALSE(store.isInMemory());
        const auto me = store.addProfile("Mara", true, kAt);
        ASSERT_TRUE(me);
        EXPECT_TRUE(store.submitScore("board", *me, 4, kAt));
        EXPECT_TRUE(store.reportProgress("ach", *me, 100, kAt));
        // The repeat comes nine seconds later, so if it overwrote the unlock time, the check after
        // reopening would find 03:04:14 instead of 03:04:05.
        EXPECT_FALSE(store.reportProgress("ach", *me, 100, kAt.addSeconds(9))) << "unlocks once";
        EXPECT_TRUE(store.setRating(4, kAt));
    }
    // The block above has ended, so the first store is destroyed and what is read here comes from
    // the file.
    LocalServicesStore store(LocalServicesStore::defaultPath());
    ASSERT_TRUE(store.localProfile());
    EXPECT_EQ(store.localProfile()->name, "Mara");
    EXPECT_EQ(store.entryOf("board", store.localProfile()->id)->score, 4);
    EXPECT_EQ(store.achievement("ach", store.localProfile()->id)->unlockedAt, kAt);
    EXPECT_EQ(store.rating(), 4);
}

TEST(LocalServicesStore, ADamagedOrForeignFileIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* what;
        std::vector<const char*> sql;  // empty: the file is text
    };
    const Case cases[] = {
        {"not a database", {}},
        {"another program's database", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"}},
        {"our table made otherwise",
         {"CREATE TABLE profiles (id INTEGER PRIMARY KEY, name TEXT, local INTEGER, created TEXT, extra BLOB)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedAppFolders folders;
        const std::string path = LocalServicesStore::defaultPath();
        if (c.sql.empty()) {
            std::ofstream(path) << "not a database at all, just some text that is long enough to be looked at";
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            for (const char* sql : c.sql) ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        LogCapture log;
        LocalServicesStore store(path);
        EXPECT_FALSE(store.isInMemory());
        EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(store.addProfile("Mara", true, kAt));
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(folders.dataPath()))
            if (e.path().filename().string().rfind("services.db.damaged-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1);
    }
}

// One byte changed in the scores' index: the quick check would pass it, and the leaderboard would
// lose the best score of 9 from view while a 3 counted as a new best. The full check finds it.
TEST(LocalServicesStore, AnIndexThatNoLongerMatchesItsTableIsFoundAndTheFileMovedAside) {
    ScopedAppFolders folders;
    const std::string path = LocalServicesStore::defaultPath();
    {
        LocalServicesStore store(path);
        const auto me = store.addProfile("Mara", true, kAt);
        ASSERT_TRUE(me);
        ASSERT_TRUE(store.submitScore("board", *me, 9, kAt));
    }
    int page = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_scores_1'", -1, &s,
                           nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        page = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        pageSize = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    {
        // The last byte of the index's only page: the row id its one entry points at.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        const std::streamoff at = static_cast<std::streamoff>(page) * pageSize - 1;
        file.seekg(at);
        const char byte = static_cast<char>(file.get());
        file.seekp(at);
        file.put(static_cast<char>(byte ^ 0x01));
    }
    LogCapture log;
    LocalServicesStore store(path);
    EXPECT_TRUE(log.contains(LogLevel::Error, "The game services file " + path + " is damaged (integrity check: "))
        << (log.entries().empty() ? "" : log.entries().back().message);
    EXPECT_FALSE(store.isInMemory());
    EXPECT_FALSE(store.localProfile()) << "a new, empty file";
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(folders.dataPath()))
        if (e.path().filename().string().rfind("services.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

// A name of megabytes (a crafted or damaged file) is read back as long as a name can be, so that
// no frame copies it and no log line carries it.
TEST(LocalServicesStore, StoredTextsAreReadBackNoLongerThanTheGameWritesThem) {
    ScopedAppFolders folders;
    LocalServicesStore store(LocalServicesStore::defaultPath());
    const std::string huge(8 << 20, 'M');
    const auto me = store.addProfile(huge, true, kAt);
    ASSERT_TRUE(me);
    ASSERT_TRUE(store.submitScore("board", *me, 4, kAt));
    ASSERT_TRUE(store.localProfile());
    EXPECT_EQ(store.localProfile()->name, std::string(20, 'M'));
    ASSERT_EQ(store.topScores("board", 10).size(), 1u);
    EXPECT_EQ(store.topScores("board", 10)[0].name, std::string(20, 'M'));
    EXPECT_EQ(store.entryOf("board", *me)->name, std::string(20, 'M'));
}

}  // namespace
}  // namespace vt
