#pragma once
// Where every program finds its content and which scene it opens first.
#include <memory>
#include <string>

namespace vt {

class Engine;
class Scene;

// The content folder next to the executable's sources, or ./content.
std::string defaultContentFolder();

// Builds the scene to start at, not yet begun: a build-list name, a build index, or a scene
// file's path (empty: the menu, index 0). Null, with the error logged, when it names nothing
// loadable. The window builds it before it opens, so that a bad scene never opens one.
std::unique_ptr<Scene> buildStartScene(Engine& engine, const std::string& which, const std::string& contentFolder);
// Builds that scene and makes it the engine's running one; false, with the error logged, when it
// names nothing loadable.
bool startScene(Engine& engine, const std::string& which, const std::string& contentFolder);

}  // namespace vt
