#pragma once
// The engine a game benchmark runs on: an in-memory preference store, input, and the content's
// build list. False when the build list cannot be read.

#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

#include <memory>
#include <string>
#include <vector>

namespace vt::bench {

inline bool prepareGameEngine(Engine& engine) {
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    engine.provide(std::make_shared<Input>(engine));
    std::vector<LoadError> errors;
    return loadBuildList(engine, std::string(VANTREK_SOURCE_DIR) + "/content/build.json", errors);
}

}  // namespace vt::bench
