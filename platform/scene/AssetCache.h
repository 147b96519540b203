#pragma once
// Data assets that scenes share (an audio profile, a mixer, an animator controller): each file
// under the content folder is read once per engine, and every scene that names it gets the same
// object, so that what one scene changes in it the next one sees. A field names an asset as
// {"asset": "<path under the content folder>"}.
//
// An asset type T provides
//   static std::shared_ptr<T> fromAsset(const nlohmann::json& doc, Engine& engine, std::string& error);
//   static const char* assetKind();   // for messages: "audio profile"
//   std::string assetPath;            // set by the cache
#include "platform/scene/FieldTraits.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace vt {

class Engine;

class AssetCache {
public:
    explicit AssetCache(std::string contentFolder) : contentFolder_(std::move(contentFolder)) {}

    // The engine's cache, made on first use over its content folder.
    static AssetCache& of(Engine& engine);
    const std::string& contentFolder() const { return contentFolder_; }

    // The JSON of {"asset": "<path>"}: the path, or false with a reason (a path that is absolute or
    // climbs out of the content folder is refused).
    static bool pathOf(const nlohmann::json& ref, std::string& path, std::string& error);
    // The parsed file; null with a reason (missing, unreadable, malformed).
    std::shared_ptr<const nlohmann::json> document(const std::string& path, std::string& error);

    template <class T>
    std::shared_ptr<T> load(Engine& engine, const std::string& path, std::string& error) {
        const auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = assets_.find(key); it != assets_.end()) return std::static_pointer_cast<T>(it->second);
        auto doc = document(path, error);
        if (!doc) return nullptr;
        std::string why;
        std::shared_ptr<T> asset = T::fromAsset(*doc, engine, why);
        if (!asset) {
            error = std::string(T::assetKind()) + " " + path + ": " + why;
            return nullptr;
        }
        asset->assetPath = path;
        assets_[key] = asset;
        return asset;
    }

private:
    std::string contentFolder_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

// A field holding a shared asset: {"asset": "<path>"} or null.
template <class T>
struct AssetField {
    static constexpr bool isReference = false;
    static bool read(const nlohmann::json& j, std::shared_ptr<T>& v, FieldContext& ctx, std::string& err) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        std::string path;
        if (!AssetCache::pathOf(j, path, err)) return false;
        Engine* engine = ctx.engine();
        if (!engine) {
            err = "no assets here";
            return false;
        }
        auto asset = AssetCache::of(*engine).template load<T>(*engine, path, err);
        if (!asset) return false;
        v = std::move(asset);
        return true;
    }
    static nlohmann::json write(const std::shared_ptr<T>& v) {
        return v ? nlohmann::json{{"asset", v->assetPath}} : nlohmann::json(nullptr);
    }
};

}  // namespace vt
