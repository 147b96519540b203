#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/DamagedFile.h"

namespace fs = std::filesystem;

namespace vt {

namespace {

// The store's whole schema: one table, exactly as sqlite_schema records it.
constexpr const char* kTableSql =
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelect = "SELECT type, value FROM preferences WHERE key = ?1";

// Resets a reused statement however the use ends.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool bindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file of ours runs no code of its own: no triggers, no views, no functions the schema names,
// and no writes to the schema behind the library's back.
void configureDefensively(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

// The rows of a one-column query joined with "; "; the step's last code in code.
std::string joinedRows(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return {};
    std::string out;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (!out.empty()) out += "; ";
        out += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    return out;
}

// Switching a new file to the write-ahead log needs the file to itself for a moment; another
// game opening the same new file makes it busy, and the busy timeout does not cover it.
int switchToWal(sqlite3* db) {
    int code = SQLITE_OK;
    for (int waited = 0;; waited += 10) {
        code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) return code;
        if (waited >= kBusyTimeoutMs) return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A file path as an SQLite URI path.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Moves the file and the companions SQLite may keep beside it out of the way, keeping them.
bool moveAside(const std::string& path, std::string& movedTo, std::string& reason) {
    if (!moveDamagedAside(path, movedTo, reason)) return false;
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string companion = path + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, movedTo + suffix, ec);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& filePath) {
    std::error_code ec;
    fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    std::string reason;
    OpenResult result = open(filePath, reason);
    if (result == OpenResult::Ok) return;

    if (result == OpenResult::Damaged) {
        std::string movedTo, moveReason;
        if (!moveAside(filePath, movedTo, moveReason)) {
            Log::error("The preference file " + filePath + " is damaged (" + reason +
                       ") and could not be moved aside (" + moveReason +
                       "); preferences are kept in memory for this run");
            openInMemory();
            return;
        }
        Log::error("The preference file " + filePath + " is damaged (" + reason + "); it was moved to " + movedTo +
                   " and a new, empty one was started");
        result = open(filePath, reason);
        if (result == OpenResult::Ok) return;
    }
    // A file that can be read but not written (a read-only folder or file): its values are served
    // from a copy in memory, where this run's changes stay.
    std::string readReason;
    if (fs::is_regular_file(filePath, ec) && openReadOnlyCopy(filePath, readReason) == OpenResult::Ok) {
        Log::warning("The preference file " + filePath + " cannot be written (" + reason +
                     "); its stored preferences are used and changes are kept in memory for this run");
        return;
    }
    Log::error("Could not open the preference file " + filePath + " (" + reason +
               "); preferences are kept in memory for this run");
    openInMemory();
}

PreferenceStore::PreferenceStore(InMemory) { openInMemory(); }

PreferenceStore::~PreferenceStore() { close(); }

std::string PreferenceStore::defaultPath() { return AppFolders::current().dataPath() + "/preferences.db"; }

PreferenceStore::OpenResult PreferenceStore::checkFile(std::string& reason) {
    // The full integrity check also finds rows out of key order, which would let the same key be
    // stored twice; at this size it costs well under a millisecond. Being the first read of the
    // file, it also finds a file that is no database.
    int code = SQLITE_OK;
    const std::string verdict = joinedRows(db_, "PRAGMA integrity_check", code);
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return isDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    // Nothing but the one table, exactly as the store makes it: no triggers, views, indexes or
    // other tables, which would be someone else's file or a crafted one.
    const std::string schema = joinedRows(
        db_, "SELECT type || ' ' || name || ' ' || tbl_name || ': ' || ifnull(sql, '') FROM sqlite_schema", code);
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return isDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (!schema.empty() && schema != std::string("table preferences preferences: ") + kTableSql) {
        reason = "not a preference file of this game (its schema: " + schema + ")";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::finishOpen(std::string& reason) {
    int code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return isDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) != SQLITE_OK) {
        reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::open(const std::string& path, std::string& reason) {
    close();
    const bool inMemory = path == ":memory:";
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](OpenResult result) {
        if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return result;
    };
    reason.clear();
    if (code != SQLITE_OK) return failed(isDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    configureDefensively(db_);

    OpenResult checked = checkFile(reason);
    if (checked != OpenResult::Ok) return failed(checked);

    // A write-ahead log synced on every commit: a committed write survives a crash or power cut.
    if (!inMemory) {
        code = switchToWal(db_);
        if (code != SQLITE_OK) return failed(isDamageCode(code) ? OpenResult::Damaged : OpenResult::Unusable);
        code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return failed(OpenResult::Unusable);
    }
    OpenResult finished = finishOpen(reason);
    if (finished != OpenResult::Ok) return failed(finished);
    filePath_ = inMemory ? std::string() : path;
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::openReadOnlyCopy(const std::string& path, std::string& reason) {
    close();
    reason.clear();
    // A file in write-ahead-log mode can be read in a folder where its companions cannot be made
    // only when it is opened as immutable, which nobody can write while we read in such a folder.
    OpenResult result = OpenResult::Unusable;
    for (const std::string& name : {path, "file:" + uriPath(path) + "?immutable=1"}) {
        close();
        const int flags = SQLITE_OPEN_READONLY | (name == path ? 0 : SQLITE_OPEN_URI);
        int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (code != SQLITE_OK) {
            reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        configureDefensively(db_);
        result = checkFile(reason);
        if (result == OpenResult::Ok) break;
    }
    if (result != OpenResult::Ok) {
        close();
        return result;
    }
    sqlite3* file = db_;
    db_ = nullptr;
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", file, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        if (backup) sqlite3_backup_finish(backup);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code != SQLITE_OK) reason = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
    sqlite3_close(file);
    db_ = copy;
    if (code != SQLITE_OK) {
        close();
        return OpenResult::Unusable;
    }
    configureDefensively(db_);
    result = finishOpen(reason);
    if (result != OpenResult::Ok) {
        close();
        return result;
    }
    filePath_ = path;
    readOnly_ = true;
    return OpenResult::Ok;
}

void PreferenceStore::openInMemory() {
    std::string reason;
    if (open(":memory:", reason) != OpenResult::Ok)
        Log::error("Could not start an in-memory preference store (" + reason + "); preferences will not be kept");
}

void PreferenceStore::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    upsert_ = select_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    filePath_.clear();
    readOnly_ = false;
    toldKeptInMemory_ = false;
}

bool PreferenceStore::write(const std::string& key, Kind kind, int32_t intValue, double floatValue,
                            const std::string* text) {
    if (!upsert_) return false;
    StatementUse use{upsert_};
    bool bound = bindKey(upsert_, key) && sqlite3_bind_int(upsert_, 2, static_cast<int>(kind)) == SQLITE_OK;
    if (bound) {
        switch (kind) {
            case Kind::Int: bound = sqlite3_bind_int(upsert_, 3, intValue) == SQLITE_OK; break;
            case Kind::Float: bound = sqlite3_bind_double(upsert_, 3, floatValue) == SQLITE_OK; break;
            case Kind::Text:
                bound = sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT) ==
                        SQLITE_OK;
                break;
        }
    }
    if (bound && sqlite3_step(upsert_) == SQLITE_DONE) {
        // Kept in the copy in memory: for the run it is stored, but it will not be there next time,
        // which the run's exit status must tell (once is enough).
        if (readOnly_ && !toldKeptInMemory_) {
            Log::error("The preference \"" + key +
                       "\" (and any after it) is kept for this run only: the preference file " + filePath_ +
                       " cannot be written");
            toldKeptInMemory_ = true;
        }
        return true;
    }
    Log::error("Could not store the preference \"" + key + "\" in " +
               (filePath_.empty() ? std::string("memory") : filePath_) + ": " + sqlite3_errmsg(db_));
    return false;
}

template <class Take>
bool PreferenceStore::lookup(const std::string& key, Take take) const {
    if (!select_) return false;
    StatementUse use{select_};
    if (!bindKey(select_, key)) return false;
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        take(static_cast<Kind>(sqlite3_column_int(select_, 0)), select_);
        return true;
    }
    if (code != SQLITE_DONE)
        Log::error("Could not read the preference \"" + key + "\" from " +
                   (filePath_.empty() ? std::string("memory") : filePath_) + ": " + sqlite3_errmsg(db_));
    return false;
}

bool PreferenceStore::setInt(const std::string& key, int32_t value) { return write(key, Kind::Int, value, 0, nullptr); }

bool PreferenceStore::setFloat(const std::string& key, float value) {
    return write(key, Kind::Float, 0, value, nullptr);
}

bool PreferenceStore::setString(const std::string& key, const std::string& value) {
    return write(key, Kind::Text, 0, 0, &value);
}

int32_t PreferenceStore::getInt(const std::string& key, int32_t defaultValue) const {
    int32_t result = defaultValue;
    lookup(key, [&](Kind kind, sqlite3_stmt* row) {
        if (kind != Kind::Int || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            result = static_cast<int32_t>(value);
    });
    return result;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    float result = defaultValue;
    lookup(key, [&](Kind kind, sqlite3_stmt* row) {
        if (kind != Kind::Float) return;
        // SQLite stores a NaN as NULL; NULL can come from nothing else in a float row.
        int type = sqlite3_column_type(row, 1);
        if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 1));
        else if (type == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
    });
    return result;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::string result = defaultValue;
    lookup(key, [&](Kind kind, sqlite3_stmt* row) {
        if (kind != Kind::Text || sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
        const unsigned char* text = sqlite3_column_text(row, 1);
        result.assign(text ? reinterpret_cast<const char*>(text) : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
    return result;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return lookup(key, [](Kind, sqlite3_stmt*) {});
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    if (!db_) return out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM preferences ORDER BY key", -1, &statement, nullptr) != SQLITE_OK) {
        Log::error("Could not list the preferences of " + (filePath_.empty() ? std::string("memory") : filePath_) +
                   ": " + sqlite3_errmsg(db_));
        return out;
    }
    std::vector<std::string> keys;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    // Each value as its getter reads it, so that what a copy holds reads the same.
    for (const std::string& key : keys) {
        Entry e;
        e.key = key;
        bool usable = true;
        lookup(key, [&](Kind kind, sqlite3_stmt* row) {
            if (kind == Kind::Int) {
                e.type = Entry::Type::Int;
                const sqlite3_int64 v = sqlite3_column_int64(row, 1);
                usable = sqlite3_column_type(row, 1) == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                         v <= std::numeric_limits<int32_t>::max();
            } else if (kind == Kind::Float) {
                e.type = Entry::Type::Float;
            } else {
                e.type = Entry::Type::Text;
                usable = sqlite3_column_type(row, 1) == SQLITE_TEXT;
            }
        });
        if (!usable) continue;
        if (e.type == Entry::Type::Int) e.intValue = getInt(key);
        else if (e.type == Entry::Type::Float) e.floatValue = getFloat(key);
        else e.text = getString(key);
        out.push_back(std::move(e));
    }
    return out;
}

bool PreferenceStore::set(const Entry& e) {
    switch (e.type) {
        case Entry::Type::Int: return setInt(e.key, e.intValue);
        case Entry::Type::Float: return setFloat(e.key, e.floatValue);
        case Entry::Type::Text: return setString(e.key, e.text);
    }
    return false;
}

}  // namespace vt
