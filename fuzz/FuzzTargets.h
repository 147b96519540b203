#pragma once
// What the fuzz targets run on one input, shared with the test that replays their reproducers.
// Each entry must never crash, hang or leak, whatever the bytes; some also check a property.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/OutboxFile.h"
#include "platform/services/ReportLine.h"
#include "platform/store/AppFolders.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/PreferenceStore.h"
#include "storage/PlayerDataStream.h"

namespace vt::fuzz {

// A private folder for the files the entries write, made once per process and removed at its end.
inline const std::string& workFolder() {
    struct Folder {
        std::string path;
        Folder() {
            char pattern[] = "/tmp/vantrek-fuzz-XXXXXX";
            const char* made = mkdtemp(pattern);
            path = made ? made : "/tmp/vantrek-fuzz";
            AppFolders::setCurrent(AppFolders(path + "/data", path + "/cache"));
            Log::setConsoleEnabled(false);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void writeFile(const std::string& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

[[noreturn]] inline void propertyFailed(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

// The progress reader; a record it accepts survives our writer and reader unchanged.
inline void progressReader(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const PlayerDataStream::Decoded decoded = PlayerDataStream::decode(bytes);
    if (decoded.outcome != PlayerDataStream::Outcome::Record) return;
    const PlayerDataStream::Decoded again = PlayerDataStream::decode(PlayerDataStream::encode(decoded.data));
    if (again.outcome != PlayerDataStream::Outcome::Record || again.data.Level != decoded.data.Level ||
        std::memcmp(&again.data.yellowFlag, &decoded.data.yellowFlag, 4) != 0)
        propertyFailed("a record read back differently after our writer");
}

// An engine as the runner sets it up, with bounds small enough to keep each input quick.
inline std::unique_ptr<Engine> fuzzEngine() {
    workFolder();
    EngineSettings settings;
    settings.maxFileObjects = 20000;
    auto engine = std::make_unique<Engine>(settings);
    engine->provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    engine->provide(std::make_shared<Input>(*engine));
    engine->provide<ScreenCapture>(std::make_shared<HeadlessScreenCapture>());
    return engine;
}

// The scene loader on scene text, with the game's templates at hand; then, when frames > 0, that
// many frames of the scene it built.
inline void sceneText(const uint8_t* data, std::size_t size, int frames) {
    auto engine = fuzzEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LoadError> errors;
    auto scene = SceneLoader(*engine, VANTREK_SOURCE_DIR "/content").loadSceneText(text, "fuzz.json", 0, errors);
    if (!scene || frames <= 0) return;
    engine->adoptScene(std::move(scene));
    for (int f = 0; f < frames; ++f) engine->frame(0.02f);
}

// The build list reader on a file of these bytes.
inline void buildList(const uint8_t* data, std::size_t size) {
    auto engine = fuzzEngine();
    const std::string path = workFolder() + "/build.json";
    writeFile(path, data, size);
    std::vector<LoadError> errors;
    loadBuildList(*engine, path, errors);
}

// The preference store opened on a file of these bytes: whatever the file held, a value it
// reports as written reads back, also after the store is opened again.
inline void preferenceFile(const uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string folder = workFolder() + "/prefs";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string path = folder + "/preferences.db";
    writeFile(path, data, size);
    bool onDisk = false;
    {
        PreferenceStore store(path);
        if (!store.setInt("SavedScene", 42)) return;
        if (store.getInt("SavedScene") != 42) propertyFailed("a written value does not read back");
        onDisk = !store.isInMemory() && !store.isReadOnly();
    }
    if (!onDisk) return;
    PreferenceStore again(path);
    if (again.getInt("SavedScene") != 42) propertyFailed("a committed value is gone after reopening");
}

// A report line read back: whatever the bytes, a line taken for a report keeps its key through a
// second reading of the object it gave.
inline void reportLine(const uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto report = parseReportLine(line);
    if (!report) return;
    const auto again = parseReportLine(report->dump());
    if (!again || reportKey(*again) != reportKey(*report)) propertyFailed("a report read twice lost its key");
}

// The outbox reader on these bytes, split at the first 0xFF into the rotated file and the outbox:
// every report it reads is removed by its key, and an append after that still reads back.
inline void outboxReader(const uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string folder = workFolder() + "/outbox";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    OutboxFile file(folder + "/outbox.jsonl", 4096, std::chrono::milliseconds(0));
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0xFF, size));
    const std::size_t rotated = split ? static_cast<std::size_t>(split - data) : 0;
    if (split) writeFile(file.rotatedPath(), data, rotated);
    writeFile(file.path(), data + (split ? rotated + 1 : 0), size - (split ? rotated + 1 : 0));
    std::string error;
    if (file.recoverTornLine(error) < 0) return;
    std::set<std::string> keys;
    for (const auto& e : file.read().entries) keys.insert(e.key);
    if (!file.remove(keys, error)) return;
    for (const auto& e : file.read().entries)
        if (keys.count(e.key)) propertyFailed("a removed report is still in the outbox");
    const std::string line = vt::reportLine({"game_started", nlohmann::json::array({"1"})},
                                            {"fuzz", "0", 1, std::chrono::system_clock::time_point()});
    if (!file.append({line}, false).ok) return;
    bool found = false;
    for (const auto& e : file.read().entries) found = found || e.line == line;
    if (!found) propertyFailed("an appended report does not read back");
}

// The game services' store opened on a file of these bytes: a damaged file goes aside, and the
// store then keeps what it is given.
inline void servicesStore(const uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string folder = workFolder() + "/services";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string path = folder + "/services.db";
    writeFile(path, data, size);
    LocalServicesStore store(path);
    const LocalDateTime at{2026, 1, 2, 3, 4, 5};
    if (auto local = store.localProfile()) {
        if (local->name.size() > 80) propertyFailed("a name read back longer than a name can be");
        store.topScores("board", 10);
        store.entryOf("board", local->id);
        store.achievement("ach", local->id);
    }
    store.rating();
    const auto id = store.addProfile("Fuzz", false, at);
    if (!id) return;
    if (!store.submitScore("fuzz-board", *id, 7, at)) return;
    const auto entry = store.entryOf("fuzz-board", *id);
    if (!entry || entry->score != 7) propertyFailed("a stored score does not read back");
}

}  // namespace vt::fuzz
