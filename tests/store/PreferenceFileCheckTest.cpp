// The preference store opens only its own, sound files: damage the quick check misses, crafted
// schemas, a busy new file and a folder that cannot be written.
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string pragma(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

int damagedCopies(const std::string& path) {
    int n = 0;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            ++n;
    }
    return n;
}

class PreferenceFileCheckTest : public ::testing::Test {
protected:
    std::string dbPath() const { return PreferenceStore::defaultPath(); }
    ScopedAppFolders scope_;
};

// One changed byte in a key leaves the rows out of key order: the quick check passes such a file,
// and the store would then keep two rows for one key.
TEST_F(PreferenceFileCheckTest, RowsOutOfKeyOrderAreDamage) {
    {
        PreferenceStore store(dbPath());
        ASSERT_TRUE(store.setInt("key_a", 1));
        ASSERT_TRUE(store.setInt("key_b", 2));
        ASSERT_TRUE(store.setInt("key_c", 3));
    }
    std::string bytes = readText(dbPath());
    const auto at = bytes.find("key_b");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find("key_b", at + 1), std::string::npos);
    bytes[at + 4] = 'z';
    std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(pragma(dbPath(), "PRAGMA quick_check"), "ok");

    LogCapture cap;
    PreferenceStore store(dbPath());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "integrity check"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "was moved to"));
    EXPECT_EQ(damagedCopies(dbPath()), 1);
    EXPECT_FALSE(store.isInMemory());
    EXPECT_FALSE(store.hasKey("key_a"));
}

// Anything in the schema beyond the store's one table is refused before a single statement of the
// store runs, so a trigger never fires: the file is moved aside and a fresh store keeps what is written.
TEST_F(PreferenceFileCheckTest, CraftedSchemasAreRefused) {
    const char* extras[] = {
        "CREATE TRIGGER wipe AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement, wrapped
        "CREATE TRIGGER grow AFTER INSERT ON preferences BEGIN INSERT INTO preferences SELECT key || 'x', type, "
        "value FROM preferences; END",
        "CREATE VIEW everything AS SELECT * FROM preferences",
        "CREATE TABLE extra (x)",
        "CREATE INDEX byType ON preferences (type)",
    };
    for (const char* extra : extras) {
        SCOPED_TRACE(extra);
        fs::remove_all(scope_.dataPath());
        fs::create_directories(scope_.dataPath());
        {
            PreferenceStore made(dbPath());
            ASSERT_TRUE(made.setInt("SavedScene", 4));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, extra, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);

        LogCapture cap;
        {
            PreferenceStore store(dbPath());
            EXPECT_TRUE(cap.contains(LogLevel::Error, "not a preference file of this game"));
            EXPECT_EQ(damagedCopies(dbPath()), 1);
            EXPECT_TRUE(store.setInt("GameLevel", 7));
        }
        PreferenceStore again(dbPath());
        EXPECT_EQ(again.getInt("GameLevel"), 7);
    }
}

// Another game holding the new file while this one switches it to the write-ahead log: this one
// waits for it instead of giving up on the file.
TEST_F(PreferenceFileCheckTest, BusyNewFileIsWaitedFor) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY "
                           "NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    LogCapture cap;
    PreferenceStore store(dbPath());
    release.join();
    sqlite3_close(other);
    EXPECT_FALSE(store.isInMemory());
    EXPECT_TRUE(cap.messages(LogLevel::Error).empty());
    EXPECT_TRUE(store.setInt("GameLevel", 1));
}

// A data folder the game cannot write (tried as an unprivileged user in a child process): the
// stored values are served, changes last for the run (the first is logged as an error), and the file is
// left as it was.
TEST_F(PreferenceFileCheckTest, ReadOnlyFolderServesTheStoredValues) {
    {
        PreferenceStore made(dbPath());
        ASSERT_TRUE(made.setInt("SavedScene", 5));
        ASSERT_TRUE(made.setString("Reward_Claim_Datetime", "12/23/2026 10:00:00"));
    }
    const std::string before = readText(dbPath());
    for (fs::path p = scope_.dataPath(); p.has_relative_path() && p.string().find("vantrek-test-") != std::string::npos;
         p = p.parent_path())
        ::chmod(p.c_str(), 0755);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(10);
        if (::access(fs::path(dbPath()).parent_path().c_str(), W_OK) == 0) _exit(11);
        PreferenceStore store(dbPath());
        if (store.isInMemory() || !store.isReadOnly()) _exit(12);
        if (store.getInt("SavedScene") != 5 || store.getString("Reward_Claim_Datetime") != "12/23/2026 10:00:00")
            _exit(13);
        const long long errors = Log::errorCount();
        if (!store.setInt("GameLevel", 2) || store.getInt("GameLevel") != 2) _exit(14);
        // The change will not outlive the run: an error, so that the run's status says so; once.
        if (Log::errorCount() != errors + 1 || !store.setInt("GameLevel", 3) || Log::errorCount() != errors + 1)
            _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readText(dbPath()), before);
}

}  // namespace
}  // namespace vt
