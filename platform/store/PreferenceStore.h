#pragma once
// The persistent key-value store for small settings, on one SQLite database file. Each key holds
// one value of one type (int, float or text); a getter of another type than the stored one
// returns its default. Every write is committed before the setter returns.
//
// A file that is not a sound database of ours (the full integrity check fails, or its schema is
// anything but the store's one table) is moved aside (never deleted) with an error in the log,
// and the store starts empty. A file that can be read but not written is served from a copy in
// memory (the first change kept only there is logged as an error, since it will be lost); when no
// file can be used at all the store lives in memory, empty, for this run.
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class PreferenceStore {
public:
    struct InMemory {};
    // One stored key with its value as the getter of its type reads it.
    struct Entry {
        enum class Type { Int, Float, Text };
        std::string key;
        Type type = Type::Int;
        int32_t intValue = 0;
        float floatValue = 0;
        std::string text;
    };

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

    // Every key with its value, by key; an int beyond 32 bits (which no getter reads) is left out.
    std::vector<Entry> entries() const;
    bool set(const Entry& entry);

    // The file in use; empty when the store lives in memory.
    const std::string& filePath() const { return filePath_; }
    bool isInMemory() const { return filePath_.empty(); }
    // Serving a file that cannot be written: changes last for this run only.
    bool isReadOnly() const { return readOnly_; }

private:
    enum class Kind { Int = 0, Float = 1, Text = 2 };
    enum class OpenResult { Ok, Damaged, Unusable };

    OpenResult open(const std::string& path, std::string& reason);
    OpenResult openReadOnlyCopy(const std::string& path, std::string& reason);
    OpenResult checkFile(std::string& reason);
    OpenResult finishOpen(std::string& reason);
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
    bool readOnly_ = false;
    bool toldKeptInMemory_ = false;
};

}  // namespace vt
