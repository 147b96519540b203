/*
 * Turns asset references into parsed JSON, kept for the life of the cache. pathOf() checks and
 * normalises a reference, document() reads the file behind it, and load() in the header builds
 * typed objects from that, with the path as part of its key.
 */
#include "platform/scene/AssetCache.h"

#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonFile.h"

#include <filesystem>

namespace vt {

AssetCache& AssetCache::of(Engine& engine) {
    if (AssetCache* cache = engine.service<AssetCache>()) return *cache;
    // The folder is copied when the cache is made, so a ContentFolder provided later does not
    // reach it.
    const auto* folder = engine.service<ContentFolder>();
    return engine.provide(std::make_shared<AssetCache>(folder ? folder->path : std::string()));
}

bool AssetCache::pathOf(const nlohmann::json& ref, std::string& path, std::string& error) {
    if (!ref.is_object() || ref.size() != 1 || !ref.contains("asset") || !ref["asset"].is_string() ||
        ref["asset"].get<std::string>().empty()) {
        error = "expected {\"asset\": \"<path under the content folder>\"} or null";
        return false;
    }
    const std::filesystem::path p(ref["asset"].get<std::string>());
    if (p.is_absolute()) {
        error = "an asset path is relative to the content folder, not " + p.string();
        return false;
    }
    // Checked before normalising, so even "a/../b.json" is refused, though it would stay inside.
    for (const auto& part : p)
        if (part == "..") {
            error = "an asset path stays inside the content folder: " + p.string();
            return false;
        }
    // Spellings such as "a/./b.json" and "a/b.json" become one path and so share one cache entry.
    path = p.lexically_normal().generic_string();
    return true;
}

std::shared_ptr<const nlohmann::json> AssetCache::document(const std::string& path, std::string& error) {
    if (auto it = documents_.find(path); it != documents_.end()) return it->second;
    std::vector<LoadError> errors;
    const std::string file = contentFolder_.empty() ? path : contentFolder_ + "/" + path;
    auto doc = readJsonFile(file, errors);
    // A failure is not cached, so the next call tries the file again.
    if (!doc) {
        error = errors.empty() ? "cannot read " + file : errors.front().text();
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
    documents_[path] = shared;
    return shared;
}

}  // namespace vt
