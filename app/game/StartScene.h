#pragma once
// Where every program finds its content and which scene it opens first.
#include <string>

namespace vt {

class Engine;

// The content folder next to the executable's sources, or ./content.
std::string defaultContentFolder();

// Picks the scene to start at: a build-list name, a build index, or a scene file's path.
// False, with the error logged, when it names nothing loadable.
bool startScene(Engine& engine, const std::string& which, const std::string& contentFolder);

}  // namespace vt
