/*
 * Hashes a level's scene file and mixes in a hash of the template files, giving 0 for an index
 * outside the build list or an entry without a path. The templates part is cached for the process;
 * the scene file is read again at each call.
 */
#include "replay/ContentId.h"

#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace vt {

namespace {
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t fnv(std::uint64_t hash, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * kFnvPrime;
    return hash;
}

std::uint64_t fileHash(std::uint64_t hash, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // Hashing no bytes returns the hash as it was, so an unreadable file adds nothing.
    if (!AtomicFile::readWhole(path, bytes, nullptr)) return fnv(hash, nullptr, 0);
    return fnv(hash, bytes.data(), bytes.size());
}

// The templates folder changes only with the game: hashed once per folder and process.
std::uint64_t templatesHash(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::uint64_t> known;
    // Held while hashing too, so a second caller waits and then finds the result.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(folder);
    if (it != known.end()) return it->second;
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator f(folder, ec), end; !ec && f != end; f.increment(ec))
        if (f->path().extension() == ".json") files.push_back(f->path().string());
    // Directory order is unspecified; sorting makes the same files give the same hash.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const auto& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        // The name goes in before the contents, so renaming a template changes the hash too.
        hash = fnv(hash, reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        hash = fileHash(hash, file);
    }
    return known[folder] = hash;
}
}  // namespace

std::uint64_t levelContentId(const Engine& engine, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(engine.buildList().size())) return 0;
    const BuildEntry& entry = engine.buildList()[static_cast<std::size_t>(buildIndex)];
    if (entry.path.empty()) return 0;
    std::uint64_t hash = fileHash(kFnvOffset, entry.path);
    // Without a content folder the id rests on the scene file alone.
    if (const ContentFolder* content = engine.service<ContentFolder>())
        hash ^= templatesHash(content->path + "/templates") * kFnvPrime;
    return hash;
}

}  // namespace vt
