#pragma once
// The build list file (content/build.json): the game's scenes in build-index order,
//   {"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}, ...]}
// with files relative to the list. Index 0 is the menu, "Menu"; names are unique.
#include "platform/scene/LoadError.h"

#include <string>
#include <vector>

namespace vt {

class Engine;

struct BuildListItem {
    std::string name;
    std::string path;  // the scene file, resolved against the list's folder
};

class BuildListFile {
public:
    static constexpr const char* kFirstScene = "Menu";

    // The scenes of the list, or false with every error appended (and `items` untouched).
    static bool read(const std::string& path, std::vector<BuildListItem>& items, std::vector<LoadError>& errors);
};

// Reads the list and gives it to the engine: its build list (each entry loads its scene file) and
// the content folder (the list's folder) for templates. On an error the engine is left as it was.
bool loadBuildList(Engine& engine, const std::string& path, std::vector<LoadError>& errors);

}  // namespace vt
