/*
 * Keeps profiles, scores, achievements and ratings in one SQLite connection, which open() checks
 * before any of them is used. openNow() acts on what open() found: it uses the file, moves a
 * damaged one aside and starts again, or falls back to memory. The data calls then each prepare a
 * statement, bind and step it under the recursive mutex, which lets one call enter another on the
 * same thread. A Deferred store needs openNow() first: until then db_ is null, reads find nothing
 * and writes report a failure.
 */
#include "platform/store/LocalServicesStore.h"

#include <sqlite3.h>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/DamagedFile.h"

namespace fs = std::filesystem;

namespace vt {

namespace {

// open() compares the stored text of each table with what this text produces. Changing a column,
// or even the spacing inside the parentheses, therefore makes existing files count as foreign and
// be moved aside. Adding a whole new table is fine, as IF NOT EXISTS creates it in older files.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles ("
    " id INTEGER PRIMARY KEY, name TEXT NOT NULL, local INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL, profile INTEGER NOT NULL REFERENCES profiles(id), score INTEGER NOT NULL,"
    " reached TEXT NOT NULL, PRIMARY KEY (leaderboard, profile));"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " achievement TEXT NOT NULL, profile INTEGER NOT NULL REFERENCES profiles(id), progress REAL NOT NULL,"
    " unlocked TEXT, PRIMARY KEY (achievement, profile));"
    "CREATE TABLE IF NOT EXISTS ratings (id INTEGER PRIMARY KEY, stars INTEGER NOT NULL, submitted TEXT NOT NULL);";

// Rank order: higher score, then earlier time, then the older profile.
// Texts are read back only as long as the game ever writes them (a name of 20 characters, a time of
// 19), so that a damaged or crafted file cannot make each read copy megabytes.
constexpr const char* kTop =
    "SELECT s.profile, substr(p.name, 1, 20), s.score, substr(s.reached, 1, 19) FROM scores s"
    " JOIN profiles p ON p.id = s.profile"
    " WHERE s.leaderboard = ?1 ORDER BY s.score DESC, s.reached ASC, s.profile ASC LIMIT ?2";
// The rank is one more than the number of rows that sort ahead. With scores 90, 80 and 80, the
// later of the two 80s has two rows ahead and gets 2 + 1 = 3. The comparisons must mirror the
// ORDER BY of kTop, or the two queries would disagree about places.
constexpr const char* kEntry =
    "SELECT s.profile, substr(p.name, 1, 20), s.score, substr(s.reached, 1, 19),"
    " (SELECT COUNT(*) FROM scores o WHERE o.leaderboard = s.leaderboard AND (o.score > s.score OR"
    "  (o.score = s.score AND (o.reached < s.reached OR (o.reached = s.reached AND o.profile < s.profile))))) + 1"
    " FROM scores s JOIN profiles p ON p.id = s.profile WHERE s.leaderboard = ?1 AND s.profile = ?2";

// A prepared statement, finalized however its use ends.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A null db or a failed prepare leaves s_ null. The binds then do nothing and step()
        // returns SQLITE_ERROR, so callers need to check only the result of step().
        if (db) sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return s_ != nullptr; }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. A temporary passed to bind() is
        // gone at the end of that statement, before step() reads the value.
        if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // A plain int converts equally well to this overload and to the double one, which makes the
    // call ambiguous. Callers therefore cast an int to std::int64_t.
    Statement& bind(int i, std::int64_t v) {
        if (s_) sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        if (s_) sqlite3_bind_double(s_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    // The column readers are valid only after step() returned SQLITE_ROW, and only until the next
    // step().
    std::int64_t integer(int c) const { return sqlite3_column_int64(s_, c); }
    double real(int c) const { return sqlite3_column_double(s_, c); }
    bool null(int c) const { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
    std::string text(int c) const {
        const auto* t = sqlite3_column_text(s_, c);
        // The byte count is asked for after sqlite3_column_text(), so it is the length of the
        // converted text. A NULL column becomes an empty string; use null() to tell the two apart.
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s_, c)))
                 : std::string();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Times are kept as "yyyy-MM-dd HH:mm:ss", whatever the culture, so they also sort as text.
LocalDateTime parseIso(const std::string& text) {
    LocalDateTime t;
    // Text with fewer than six numbers, such as a date without a time, gives a default
    // LocalDateTime instead of an error, so the row it belongs to is still returned.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second) != 6 ||
        !t.isValid())
        return {};
    return t;
}

bool isDamage(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT. Other failures, such as a lock or a missing permission,
    // are not damage, so the file stays in place.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The schema entries of a database, one "type name table: sql" text each.
int servicesSchema(sqlite3* db, std::set<std::string>& rows) {
    // The index SQLite makes for a primary key has a NULL sql column. Without ifnull the whole
    // joined text would be NULL and its name would be lost.
    Statement s(db, "SELECT type || ' ' || name || ' ' || tbl_name || ': ' || ifnull(sql, '') FROM sqlite_schema");
    if (!s.ok()) return sqlite3_errcode(db);
    int code = SQLITE_OK;
    while ((code = s.step()) == SQLITE_ROW) rows.insert(s.text(0));
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// What a file of ours may hold: the schema the store makes, found by making it in memory once.
const std::set<std::string>& ownSchema() {
    // Running kSchema itself gives the list the same form SQLite stores, automatic indexes
    // included, so there is no second list to keep in step.
    static const std::set<std::string> rows = [] {
        std::set<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
            sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
            servicesSchema(db, out);
        sqlite3_close(db);
        return out;
    }();
    return rows;
}

// "ok", or what the full integrity check found (its first few lines).
int servicesIntegrity(sqlite3* db, std::string& verdict) {
    // A sound database gives the single row "ok". Otherwise at most five problems come back,
    // joined with "; ". Rows are appended, so verdict must be empty on entry.
    Statement check(db, "PRAGMA integrity_check(5)");
    if (!check.ok()) return sqlite3_errcode(db);
    int code = SQLITE_OK;
    while ((code = check.step()) == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + check.text(0);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

LeaderboardRow leaderboardRow(const Statement& s, int rank) {
    // Columns 0 to 3 must stay in the same order in kTop and kEntry, and the braces follow the
    // member order of LeaderboardRow.
    return {rank, s.integer(0), s.text(1), s.integer(2), parseIso(s.text(3))};
}

}  // namespace

LocalServicesStore::LocalServicesStore(const std::string& filePath) : path_(filePath) { openNow(); }

LocalServicesStore::LocalServicesStore(const std::string& filePath, Deferred) : path_(filePath) {}

void LocalServicesStore::openNow() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Once a database is open, even the one in memory, another call does nothing, so the file is
    // not tried again.
    if (db_ || path_.empty()) return;
    const std::string& filePath = path_;
    std::error_code ec;
    const fs::path folder = fs::path(filePath).parent_path();
    // The error is not looked at here: if the folder cannot be made, the open() below fails and
    // gives the reason.
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string reason;
    bool damaged = false;
    if (open(filePath, reason, damaged)) return;
    if (damaged) {
        std::string movedTo, moveReason;
        if (moveDamagedAside(filePath, movedTo, moveReason)) {
            // These side files belong to the database that was moved, and SQLite finds them by
            // name. They follow it under the new name, so that it keeps its unmerged changes and
            // the new file does not start beside old ones.
            for (const char* suffix : {"-wal", "-shm", "-journal"})
                if (fs::exists(filePath + suffix, ec)) fs::rename(filePath + suffix, movedTo + suffix, ec);
            report(LogLevel::Error, "The game services file " + filePath + " is damaged (" + reason +
                                        "); it was moved to " + movedTo + " and a new, empty one was started");
            // If the second attempt fails too, reason now describes the new file and the store
            // goes on to memory.
            if (open(filePath, reason, damaged)) return;
        } else {
            reason += "; it could not be moved aside: " + moveReason;
        }
    }
    // Waited for until the exit (the worker's): nothing of this run reached the file.
    if (openFoundLock_ && keepWaiting_)
        report(LogLevel::Error, "The game services file " + filePath +
                                    " stayed locked by another program until the exit: this run's sign-in, scores"
                                    " and rating are not stored");
    else
        report(LogLevel::Error, "Could not open the game services file " + filePath + " (" + reason +
                                    "); profiles, scores and ratings are kept in memory for this run");
    openInMemory();
}

void LocalServicesStore::setReporter(Reporter reporter) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reporter_ = std::move(reporter);
}

// Set this before openNow() if the opening itself is to wait. On an open connection the change
// applies at once.
void LocalServicesStore::setWaitWhileLocked(std::function<bool()> keepWaiting) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    keepWaiting_ = std::move(keepWaiting);
    if (db_) applyBusyHandling();
}

// openNow() and the failing writes call this with mutex_ held. A reporter that waited for another
// thread in need of the store would deadlock.
void LocalServicesStore::report(LogLevel level, const std::string& message) const {
    if (reporter_) reporter_(level, message);
    else Log::write(level, message);
}

// SQLite calls this on the thread whose statement met the lock; attempts is 0 the first time for
// each lock. Returning 0 makes that statement fail with SQLITE_BUSY, and 1 makes it try again.
// toldLocked_ is not reset, so a store warns once in its life.
int LocalServicesStore::onBusy(void* self, int attempts) {
    auto& store = *static_cast<LocalServicesStore*>(self);
    if (attempts == 0 && !store.toldLocked_) {
        store.toldLocked_ = true;
        store.report(LogLevel::Warning, "The game services file " + store.path_ +
                                            " is locked by another program: its profiles and scores wait for it");
    }
    if (!store.keepWaiting_ || !store.keepWaiting_()) return 0;
    // keepWaiting_ is asked again after each 10 ms pause, so a request to stop is noticed quickly.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
}

// A connection has one busy handler, and setting either kind replaces the other. The handler keeps
// a pointer to this store, which therefore must stay at its address.
void LocalServicesStore::applyBusyHandling() {
    // Without someone to say when to stop (the store used on the game's own thread), a lock is
    // waited for a bounded time, as before.
    if (keepWaiting_) sqlite3_busy_handler(db_, &LocalServicesStore::onBusy, this);
    else sqlite3_busy_timeout(db_, 2000);
}

LocalServicesStore::LocalServicesStore(InMemory) { openInMemory(); }

LocalServicesStore::~LocalServicesStore() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    close();
}

std::string LocalServicesStore::defaultPath() { return AppFolders::current().dataPath() + "/services.db"; }

// On failure the connection is closed, reason is filled in, and damaged tells openNow() whether
// the content is at fault. The schema is compared before kSchema runs, so no table is created in a
// foreign file.
bool LocalServicesStore::open(const std::string& path, std::string& reason, bool& damaged) {
    close();
    damaged = false;
    openFoundLock_ = false;
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // Like the preference file, this one runs no code of its own (triggers, views, schema
        // functions) whatever someone wrote into it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_extended_result_codes(db_, 1);
        // This has to come before the first read, since the integrity check below may already meet
        // a lock.
        applyBusyHandling();
        // SQLite sets this per connection and leaves it off by default. With it, a score for an
        // unknown profile is refused; without it, the row would be stored but the joins would
        // never show it.
        code = sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    }
    // As for the preference file, the full check: it also finds an index that no longer matches
    // its table (a score the leaderboard would no longer show). Being the first read of the file,
    // it also finds a file that is no database.
    if (code == SQLITE_OK) {
        std::string verdict;
        code = servicesIntegrity(db_, verdict);
        // A file that is no database does not get this far: the check fails with a code, which
        // isDamage() sorts out at the end.
        if (code == SQLITE_OK && verdict != "ok") {
            reason = "integrity check: " + verdict;
            damaged = true;
            close();
            return false;
        }
    }
    // Nothing but our tables and their keys' indexes, each as the store makes it (a file of an
    // earlier run may lack some): anything else is someone else's file or a crafted one.
    if (code == SQLITE_OK) {
        std::set<std::string> rows;
        code = servicesSchema(db_, rows);
        for (const std::string& row : rows) {
            // A new, empty file has no rows and passes. If the schema could not be read, the rows
            // are skipped and the error code is handled below.
            if (code != SQLITE_OK || ownSchema().count(row)) continue;
            reason = "not a game services file of this game (it holds " + row.substr(0, 120) + ")";
            damaged = true;
            close();
            return false;
        }
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    // Preparing a query without running it is enough to show that the tables and columns it names
    // exist.
    if (code == SQLITE_OK && !(Statement(db_, kTop).ok() && Statement(db_, kEntry).ok() &&
                               Statement(db_, "SELECT id, name, local FROM profiles").ok() &&
                               Statement(db_, "SELECT progress, unlocked FROM achievements").ok() &&
                               Statement(db_, "SELECT stars, submitted FROM ratings").ok())) {
        reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
        damaged = true;
        close();
        return false;
    }
    if (code != SQLITE_OK) {
        // The message belongs to the connection, so it must be copied before close(). db_ is null
        // only when SQLite could not even allocate a handle.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        damaged = isDamage(code);
        openFoundLock_ = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        close();
        return false;
    }
    // An empty filePath_ is what isInMemory() goes by.
    filePath_ = path == ":memory:" ? std::string() : path;
    return true;
}

void LocalServicesStore::openInMemory() {
    std::string reason;
    bool damaged = false;
    if (!open(":memory:", reason, damaged))
        report(LogLevel::Error, "Could not start an in-memory game services store: " + reason);
}

void LocalServicesStore::close() {
    // sqlite3_close() refuses while a statement is unfinalized. Statement objects here are locals
    // or temporaries that have ended by this point; one kept as a member would break that.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    filePath_.clear();
}

// sqlite3_errmsg() describes the latest call on the connection, so call this right after the
// failing step, before any other use of db_.
void LocalServicesStore::failed(const char* what) const {
    report(LogLevel::Error, std::string("Could not ") + what + " in the game services file " +
                                (filePath_.empty() ? std::string("(memory)") : filePath_) + ": " +
                                (db_ ? sqlite3_errmsg(db_) : "not open"));
}

std::optional<ProfileRow> LocalServicesStore::localProfile() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Nothing stops a second local profile from being added. The lowest id wins: with local
    // profiles 3 and 7, this returns 3.
    Statement s(db_, "SELECT id, substr(name, 1, 20) FROM profiles WHERE local = 1 ORDER BY id LIMIT 1");
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return ProfileRow{s.integer(0), s.text(1)};
}

std::optional<std::int64_t> LocalServicesStore::addProfile(const std::string& name, bool local,
                                                           const LocalDateTime& created) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement s(db_, "INSERT INTO profiles (name, local, created) VALUES (?1, ?2, ?3)");
    s.bind(1, name).bind(2, static_cast<std::int64_t>(local ? 1 : 0)).bind(3, created.iso());
    if (s.step() != SQLITE_DONE) {
        failed("store a profile");
        return std::nullopt;
    }
    // The id column is the table's rowid, so this is the new profile's id. The value is kept per
    // connection, and the mutex prevents another thread's insert from coming between.
    return sqlite3_last_insert_rowid(db_);
}

bool LocalServicesStore::submitScore(const std::string& leaderboard, std::int64_t profile, std::int64_t score,
                                     const LocalDateTime& at) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement s(db_,
                "INSERT INTO scores (leaderboard, profile, score, reached) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (leaderboard, profile) DO UPDATE SET score = excluded.score, reached = excluded.reached"
                " WHERE excluded.score > scores.score");
    s.bind(1, leaderboard).bind(2, profile).bind(3, score).bind(4, at.iso());
    if (s.step() != SQLITE_DONE) {
        failed("store a score");
        return false;
    }
    // When the WHERE clause turns the update down, the statement still succeeds but changes no
    // row. With 500 stored, submitting 500 or 400 gives false and 501 gives true; a first score is
    // an insert and gives true.
    return sqlite3_changes(db_) > 0;
}

std::vector<LeaderboardRow> LocalServicesStore::topScores(const std::string& leaderboard, int count) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<LeaderboardRow> rows;
    Statement s(db_, kTop);
    // Ranks are counted from the row order, so equal scores still get different places. A count of
    // 0 gives no rows, and SQLite takes a negative LIMIT as no limit.
    s.bind(1, leaderboard).bind(2, static_cast<std::int64_t>(count));
    while (s.step() == SQLITE_ROW) rows.push_back(leaderboardRow(s, static_cast<int>(rows.size()) + 1));
    return rows;
}

std::optional<LeaderboardRow> LocalServicesStore::entryOf(const std::string& leaderboard, std::int64_t profile) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement s(db_, kEntry);
    s.bind(1, leaderboard).bind(2, profile);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    // Column 4 is the rank computed inside kEntry.
    return leaderboardRow(s, static_cast<int>(s.integer(4)));
}

bool LocalServicesStore::reportProgress(const std::string& achievement, std::int64_t profile, double progress,
                                        const LocalDateTime& at) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The parameter hides the method of the same name, hence this->. The lock is already held, so
    // no other thread can unlock the achievement between this read and the write.
    const auto before = this->achievement(achievement, profile);
    const bool unlocks = progress >= 100.0 && !(before && before->unlocked);
    Statement s(db_,
                "INSERT INTO achievements (achievement, profile, progress, unlocked) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (achievement, profile) DO UPDATE SET progress = MAX(progress, excluded.progress),"
                " unlocked = COALESCE(unlocked, excluded.unlocked)");
    s.bind(1, achievement).bind(2, profile).bind(3, progress);
    // Left unbound, the fourth parameter is NULL and COALESCE keeps the stored time. Reports of
    // 40, 100 and 60 store 40, then 100 with its time, then leave both alone; only the second
    // returns true.
    if (unlocks) s.bind(4, at.iso());
    if (s.step() != SQLITE_DONE) {
        failed("store achievement progress");
        return false;
    }
    return unlocks;
}

std::optional<AchievementRow> LocalServicesStore::achievement(const std::string& achievement,
                                                              std::int64_t profile) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement s(db_,
                "SELECT progress, substr(unlocked, 1, 19) FROM achievements WHERE achievement = ?1 AND profile = ?2");
    s.bind(1, achievement).bind(2, profile);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    AchievementRow row;
    row.progress = s.real(0);
    // The stored time decides this, not the progress. An unreadable time still counts as unlocked,
    // with a default unlockedAt.
    row.unlocked = !s.null(1);
    if (row.unlocked) row.unlockedAt = parseIso(s.text(1));
    return row;
}

std::optional<int> LocalServicesStore::rating() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Each rating is a new row, so the highest id is the latest: after 3 and then 5 stars, this
    // returns 5.
    Statement s(db_, "SELECT stars FROM ratings ORDER BY id DESC LIMIT 1");
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return static_cast<int>(s.integer(0));
}

bool LocalServicesStore::setRating(int stars, const LocalDateTime& at) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement s(db_, "INSERT INTO ratings (stars, submitted) VALUES (?1, ?2)");
    // The stars are stored as given; keeping them within 1 to 5 is up to the caller.
    s.bind(1, static_cast<std::int64_t>(stars)).bind(2, at.iso());
    if (s.step() != SQLITE_DONE) {
        failed("store the rating");
        return false;
    }
    return true;
}

}  // namespace vt
