#pragma once
// The persistent key-value store for small settings, on one SQLite database file. Each key holds
// one value of one type (int, float or text); a getter of another type than the stored one
// returns its default. Every write is committed before the setter returns.
//
// A file that is not a readable database of ours is moved aside (never deleted) with an error
// in the log, and the store starts empty; when no file can be used at all the store lives in
// memory for this run.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class PreferenceStore {
public:
    struct InMemory {};

    // Opens (or creates) the database at filePath; its folder is created when missing.
    explicit PreferenceStore(const std::string& filePath);
    // A store that lives only as long as this object.
    explicit PreferenceStore(InMemory);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // <data folder>/preferences.db
    static std::string defaultPath();

    // The setters return false (and log an error) when the value could not be stored.
    bool setInt(const std::string& key, int32_t value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);

    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool hasKey(const std::string& key) const;

    // The file in use; empty when the store lives in memory.
    const std::string& filePath() const { return filePath_; }
    bool isInMemory() const { return filePath_.empty(); }

private:
    enum class Kind { Int = 0, Float = 1, Text = 2 };
    enum class OpenResult { Ok, Damaged, Unusable };

    OpenResult open(const std::string& path, std::string& reason);
    void openInMemory();
    void close();
    bool write(const std::string& key, Kind kind, int32_t intValue, double floatValue, const std::string* text);
    // Looks the key up; when it is stored, calls take(kind, statement) on its row.
    template <class Take>
    bool lookup(const std::string& key, Take take) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::string filePath_;
};

}  // namespace vt
