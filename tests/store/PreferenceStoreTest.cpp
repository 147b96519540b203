/*
 * Exercises the preference store through its public calls, partly on in-memory stores and partly
 * on database files inside folders that belong to the running test. The in-memory tests cover
 * typed values, defaults, exactness, awkward keys and copying by entries. The file tests open a
 * store on a path, write, then open a second store on the same path to see what reached the disk.
 * For damaged or unusable files, a log capture is started before the store is constructed, because
 * the errors are reported during construction, and the store must still accept writes afterwards.
 */
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

// Binary mode keeps each byte as it is on disk, so the result can be compared with what was
// written. A file that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists the files beside the given one whose names begin with its own name plus ".damaged-", for
// example "preferences.db.damaged-" and any suffix. SQLite's -wal and -shm side files are skipped,
// so one database set aside counts once. The parent folder must exist, or the directory iterator
// throws.
std::vector<std::string> damagedCopies(const std::string& path) {
    std::vector<std::string> found;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

// GoogleTest builds a new fixture for each test, so scope_ is constructed before the test body and
// destroyed after it. The default path lies in scope_'s data folder, which is why dbPath() is
// usable only while the fixture lives.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::string dbPath() const { return PreferenceStore::defaultPath(); }
    ScopedAppFolders scope_;
};

TEST_F(PreferenceStoreTest, DefaultPathIsInTheDataFolder) {
    EXPECT_EQ(PreferenceStore::defaultPath(), scope_.dataPath() + "/preferences.db");
}

TEST_F(PreferenceStoreTest, EachKeyHoldsOneValueOfOneType) {
    PreferenceStore store{PreferenceStore::InMemory{}};
    EXPECT_TRUE(store.isInMemory());
    EXPECT_FALSE(store.hasKey("SavedScene"));
    // Without an explicit default a missing int reads as 0, so a caller that must tell "missing"
    // from "stored 0" needs hasKey or a default of its own.
    EXPECT_EQ(store.getInt("SavedScene"), 0);
    EXPECT_EQ(store.getInt("SavedScene", 7), 7);
    EXPECT_EQ(store.getFloat("Settings_Music", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("Reward_Claim_Datetime"), "");
    EXPECT_EQ(store.getString("Reward_Claim_Datetime", "now"), "now");

    ASSERT_TRUE(store.setInt("n", -42));
    ASSERT_TRUE(store.setFloat("f", 0.25f));
    ASSERT_TRUE(store.setString("s", "12"));
    EXPECT_TRUE(store.hasKey("n"));
    EXPECT_EQ(store.getInt("n"), -42);
    EXPECT_EQ(store.getFloat("f"), 0.25f);
    EXPECT_EQ(store.getString("s"), "12");

    // A getter of another type sees only its default, even for text that looks like a number.
    EXPECT_EQ(store.getFloat("n", 3.0f), 3.0f);
    EXPECT_EQ(store.getString("n", "d"), "d");
    EXPECT_EQ(store.getInt("f", 5), 5);
    EXPECT_EQ(store.getInt("s", 5), 5);

    // Setting another type replaces the value and its type.
    ASSERT_TRUE(store.setString("n", "text"));
    EXPECT_EQ(store.getInt("n", 9), 9);
    EXPECT_EQ(store.getString("n"), "text");
}

TEST_F(PreferenceStoreTest, ValuesAreKeptExactly) {
    PreferenceStore store{PreferenceStore::InMemory{}};
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (int32_t v : ints) {
        store.setInt("i", v);
        EXPECT_EQ(store.getInt("i"), v);
    }
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        store.setFloat("f", v);
        // The sign is checked apart because -0.0f == 0.0f is true, so the comparison below would
        // not notice a lost minus sign.
        EXPECT_EQ(std::signbit(store.getFloat("f")), std::signbit(v));
        EXPECT_EQ(store.getFloat("f"), v);
    }
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal to itself, hence isnan. The default of 1.0f makes a value that was not stored
    // fail the check.
    EXPECT_TRUE(std::isnan(store.getFloat("f", 1.0f)));
    // The explicit length 10 covers "nul", the zero byte and "inside" (3 + 1 + 6); built from the
    // literal alone, the string would end after "nul".
    const std::string texts[] = {"", "ünïcødé ✓", std::string("nul\0inside", 10), std::string(10000, 'x')};
    for (const std::string& v : texts) {
        store.setString("t", v);
        EXPECT_EQ(store.getString("t", "default"), v);
    }
}

TEST_F(PreferenceStoreTest, KeysAreDataNotSql) {
    PreferenceStore store{PreferenceStore::InMemory{}};
    const std::string keys[] = {"it's", "say \"hi\"", "'); DROP TABLE preferences; --", "", "Settings_Master"};
    // All keys are written before any is read, so two keys that collided would show as a wrong
    // number. The offset gives 100 to 104, none of which equals the default 0 of a missing key.
    for (std::size_t i = 0; i < std::size(keys); ++i) store.setInt(keys[i], static_cast<int32_t>(i) + 100);
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_TRUE(store.hasKey(keys[i]));
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int32_t>(i) + 100);
    }
    EXPECT_FALSE(store.hasKey("it"));
    EXPECT_FALSE(store.hasKey("IT'S"));  // keys are case-sensitive
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
    {
        // The inner block destroys this store before the file is opened again. GameLevel is
        // written twice, 4 and then 5, and the later write must be the one that is kept.
        PreferenceStore store(dbPath());
        EXPECT_FALSE(store.isInMemory());
        EXPECT_EQ(store.filePath(), dbPath());
        store.setInt("GameLevel", 4);
        store.setFloat("Settings_Music", 0.75f);
        store.setString("Reward_Claim_Datetime", "5/1/2024 3:04:05 PM");
        store.setInt("GameLevel", 5);
    }
    LogCapture cap;
    PreferenceStore reopened(dbPath());
    EXPECT_EQ(reopened.getInt("GameLevel"), 5);
    EXPECT_EQ(reopened.getFloat("Settings_Music"), 0.75f);
    EXPECT_EQ(reopened.getString("Reward_Claim_Datetime"), "5/1/2024 3:04:05 PM");
    EXPECT_FALSE(reopened.hasKey("lang"));
    EXPECT_TRUE(cap.messages(LogLevel::Error).empty());
}

// Two stores on one file (a second process, say) see each other's committed writes.
TEST_F(PreferenceStoreTest, EveryWriteIsCommittedAtOnce) {
    PreferenceStore writer(dbPath());
    PreferenceStore reader(dbPath());
    // Both stores stay open throughout, so the reader sees 3 only if the write is committed
    // without waiting for the writer to close. The second pair checks the opposite direction.
    writer.setInt("SavedScene", 3);
    EXPECT_EQ(reader.getInt("SavedScene"), 3);
    reader.setString("lang", "x");
    EXPECT_EQ(writer.getString("lang"), "x");
}

TEST_F(PreferenceStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage = "this is no database at all, just some bytes\x01\x02\x03" + std::string(5000, '\x7f');
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the store opens the file.
    std::ofstream(dbPath(), std::ios::binary) << garbage;
    LogCapture cap;
    {
        PreferenceStore store(dbPath());
        EXPECT_FALSE(store.isInMemory());
        EXPECT_FALSE(store.hasKey("SavedScene"));
        EXPECT_TRUE(store.setInt("SavedScene", 2));
        EXPECT_EQ(store.getInt("SavedScene"), 2);
    }
    // Exactly one error is expected for the whole block: the move is reported once, and the use of
    // the fresh store adds none.
    ASSERT_EQ(cap.messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(cap.contains(LogLevel::Error, dbPath()));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "damaged"));
    const auto copies = damagedCopies(dbPath());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readText(copies[0]), garbage);  // kept, byte for byte

    // Clearing drops the expected error, so the last check sees only what the second opening logs.
    // The replacement file must open as a sound store with the 2 written above.
    cap.clear();
    PreferenceStore again(dbPath());
    EXPECT_EQ(again.getInt("SavedScene"), 2);
    EXPECT_TRUE(cap.messages(LogLevel::Error).empty());
}

TEST_F(PreferenceStoreTest, ForeignDatabaseIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // This is a valid SQLite file whose preferences table has the columns name and amount, so
    // being readable by SQLite is not enough for a file to be accepted.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The handle is closed before the store opens the file, so no other connection is using it
    // when it is moved.
    sqlite3_close(db);

    LogCapture cap;
    PreferenceStore store(dbPath());
    EXPECT_TRUE(cap.contains(LogLevel::Error, dbPath()));
    EXPECT_EQ(damagedCopies(dbPath()).size(), 1u);
    EXPECT_TRUE(store.setFloat("Settings_Master", 1.0f));
    EXPECT_EQ(store.getFloat("Settings_Master"), 1.0f);
}

TEST_F(PreferenceStoreTest, UnusableLocationFallsBackToMemory) {
    // A regular file takes the place of the parent folder, so no database can be created below it.
    // The last check of the test confirms that this file is left untouched.
    std::ofstream(scope_.dataPath() + "/blocker") << "a file where a folder should be";
    const std::string path = scope_.dataPath() + "/blocker/preferences.db";
    LogCapture cap;
    PreferenceStore store(path);
    EXPECT_TRUE(store.isInMemory());
    EXPECT_TRUE(cap.contains(LogLevel::Error, path));
    EXPECT_TRUE(store.setInt("GameLevel", 1));
    EXPECT_EQ(store.getInt("GameLevel"), 1);
    EXPECT_EQ(readText(scope_.dataPath() + "/blocker"), "a file where a folder should be");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A run's start keeps the whole store; a copy of it must read exactly as the original.
TEST(PreferenceEntries, ACopyReadsAsTheStoreItCameFrom) {
    PreferenceStore store(PreferenceStore::InMemory{});
    store.setInt("GameLevel", -7);
    store.setFloat("Settings_master", 0.1f);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.setString("Reward_Claim_Datetime", "2025-01-04 11:55:40");
    store.setString("empty", "");
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.front().key, "GameLevel");  // by key

    PreferenceStore copy(PreferenceStore::InMemory{});
    // Each entry carries its key, type and value, so the copy is filled without asking for the
    // type. The reads below use the getter that matches the type first stored.
    for (const auto& e : entries) EXPECT_TRUE(copy.set(e));
    EXPECT_EQ(copy.getInt("GameLevel"), -7);
    EXPECT_EQ(copy.getFloat("Settings_master"), store.getFloat("Settings_master"));
    EXPECT_TRUE(std::isnan(copy.getFloat("nan")));
    EXPECT_EQ(copy.getString("Reward_Claim_Datetime"), "2025-01-04 11:55:40");
    EXPECT_TRUE(copy.hasKey("empty"));
    EXPECT_EQ(copy.entries().size(), entries.size());
}

}  // namespace
}  // namespace vt
