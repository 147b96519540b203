/*
 * Turns the JSON scene list into build entries whose scenes are loaded only when the engine asks
 * for them. BuildListFile::read checks the document and gathers errors entry by entry instead of
 * stopping at the first bad one, and loadBuildList touches the engine only if there were none.
 * Each entry carries a source that runs SceneLoader on its own file, so a fault inside a scene
 * file shows up when that scene loads, not when the list is read.
 */
#include "platform/scene/BuildListFile.h"

#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <map>

namespace vt {

namespace fs = std::filesystem;

namespace {
using json = nlohmann::json;

// A bare file name has an empty parent path, which becomes the current folder:
// "content/build.json" gives "content", "build.json" gives ".".
std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Flattens the errors into one text, a line each, because a SceneSource can report only a single
// string.
std::string joinErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const std::string& line : loadErrorLines(errors)) out += (out.empty() ? "" : "\n") + line;
    return out;
}
}  // namespace

bool BuildListFile::read(const std::string& path, std::vector<BuildListItem>& items, std::vector<LoadError>& errors) {
    const std::size_t before = errors.size();
    auto doc = readJsonFile(path, errors);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("scenes")) {
        errors.push_back({path, "", "expected an object with \"scenes\""});
        return false;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "scenes") errors.push_back({path, jsonPlace("", key), "unknown key \"" + key + "\""});
    const json& scenes = (*doc)["scenes"];
    if (!scenes.is_array() || scenes.empty()) {
        errors.push_back({path, "/scenes", "expected a non-empty array of scenes"});
        return false;
    }

    const std::string folder = folderOf(path);
    std::vector<BuildListItem> read;
    std::map<std::string, std::string> seen;  // name -> place
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const json& s = scenes[i];
        const std::string place = jsonPlace("/scenes", i);
        if (!s.is_object()) {
            errors.push_back({path, place, "expected {\"name\": ..., \"file\": ...}"});
            continue;
        }
        for (const auto& [key, value] : s.items())
            if (key != "name" && key != "file")
                errors.push_back({path, jsonPlace(place, key), "unknown key \"" + key + "\""});
        BuildListItem item;
        // The contains test has to come first: on a const json, operator[] with a missing key is
        // undefined.
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
            errors.push_back({path, s.contains("name") ? jsonPlace(place, "name") : place, "a scene needs a name"});
        } else {
            item.name = s["name"].get<std::string>();
            // emplace keeps the first place a name was seen, so a third use is also reported
            // against the first.
            auto [it, fresh] = seen.emplace(item.name, jsonPlace(place, "name"));
            if (!fresh)
                errors.push_back(
                    {path, jsonPlace(place, "name"), "the name '" + item.name + "' is already used at " + it->second});
        }
        if (!s.contains("file") || !s["file"].is_string() || s["file"].get<std::string>().empty()) {
            errors.push_back({path, s.contains("file") ? jsonPlace(place, "file") : place, "a scene needs a file"});
        } else {
            const fs::path file = s["file"].get<std::string>();
            // Normalising works on the text alone: folder "content" with "scenes/../a.json" gives
            // "content/a.json".
            item.path = (file.is_absolute() ? file : fs::path(folder) / file).lexically_normal().string();
            // With an error code, a path that cannot be examined counts as no file instead of
            // throwing.
            std::error_code ec;
            if (!fs::is_regular_file(item.path, ec))
                errors.push_back({path, jsonPlace(place, "file"), "no scene file " + item.path});
        }
        read.push_back(std::move(item));
    }
    // An empty name here has already been reported above.
    if (!read.empty() && read[0].name != kFirstScene && !read[0].name.empty())
        errors.push_back({path, "/scenes/0/name",
                          std::string("the first scene must be \"") + kFirstScene + "\", not '" + read[0].name + "'"});
    // Compared with the count on entry, as the caller's list may already hold other errors.
    if (errors.size() > before) return false;
    items = std::move(read);
    return true;
}

bool loadBuildList(Engine& engine, const std::string& path, std::vector<LoadError>& errors) {
    std::vector<BuildListItem> items;
    if (!BuildListFile::read(path, items, errors)) return false;
    std::vector<BuildEntry> entries;
    for (const BuildListItem& item : items) {
        // Name and path are captured by value because the source outlives the local items.
        SceneSource source = [name = item.name, file = item.path](Engine& e, int index, std::string& error) {
            std::vector<LoadError> found;
            std::unique_ptr<Scene> scene = SceneLoader(e).loadScene(file, index, found);
            if (scene && scene->name() != name) {
                found.push_back(
                    {file, "/scene",
                     "the file names the scene '" + scene->name() + "', but the build list calls it '" + name + "'"});
                // Dropping the scene makes the load fail, so the engine keeps its current one.
                scene.reset();
            }
            if (!scene) error = joinErrors(found);
            return scene;
        };
        entries.push_back({item.name, item.path, std::move(source)});
    }
    engine.setBuildList(std::move(entries));
    engine.provide(std::make_shared<ContentFolder>(ContentFolder{folderOf(path)}));
    return true;
}

}  // namespace vt
