// The local services' file: what it keeps survives reopening, and a damaged file is moved aside
// with an error instead of being lost or stopping the game.
#include "platform/core/Log.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(LocalServicesStore, ADamagedFileIsMovedAsideAndANewOneStarted) {
    ScopedAppFolders folders;
    const std::string path = LocalServicesStore::defaultPath();
    { std::ofstream(path) << "not a database at all, just some text that is long enough to be looked at"; }
    // Must exist before the store, because the damage is found and logged while the store is being
    // constructed.
    LogCapture log;
    LocalServicesStore store(path);
    // The store has to recover with a new file on disk, not by falling back to memory.
    EXPECT_FALSE(store.isInMemory());
    EXPECT_TRUE(log.contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(store.addProfile("Mara", true, kAt));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(folders.dataPath()))
        if (e.path().filename().string().rfind("services.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace vt
