#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/DamagedFile.h"

namespace fs = std::filesystem;

namespace vt {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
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

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
    Log::error("Could not open the preference file " + filePath + " (" + reason +
               "); preferences are kept in memory for this run");
    openInMemory();
}

PreferenceStore::PreferenceStore(InMemory) { openInMemory(); }

PreferenceStore::~PreferenceStore() { close(); }

std::string PreferenceStore::defaultPath() { return AppFolders::current().dataPath() + "/preferences.db"; }

PreferenceStore::OpenResult PreferenceStore::open(const std::string& path, std::string& reason) {
    close();
    const bool inMemory = path == ":memory:";
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](OpenResult result) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return result;
    };
    if (code != SQLITE_OK) return failed(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // quick_check is the first read of the file, so it also finds a file that is no database.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return failed(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    std::string verdict;
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!verdict.empty()) verdict += "; ";
        verdict += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) return failed(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    if (verdict != "ok") {
        close();
        reason = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }

    // A write-ahead log synced on every commit: a committed write survives a crash or power cut.
    if (!inMemory) {
        code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return failed(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
        code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return failed(OpenResult::Unusable);
    }

    code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failed(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    // A table of that name with other columns is some other file, or one damaged by hand.
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) != SQLITE_OK) {
        reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
        close();
        return OpenResult::Damaged;
    }
    filePath_ = inMemory ? std::string() : path;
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
    if (bound && sqlite3_step(upsert_) == SQLITE_DONE) return true;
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

}  // namespace vt
