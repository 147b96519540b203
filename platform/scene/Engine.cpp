#include "platform/scene/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vt {

Engine::Engine(EngineSettings settings) : settings_(settings) {}

Engine::~Engine() {
    // The scene's components may still reach services while they leave.
    scene_.reset();
}

int Engine::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

bool Engine::loadScene(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    pendingLoad_ = index;
    return true;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return false;
    }
    return replaceScene(buildIndex);
}

bool Engine::replaceScene(int buildIndex) {
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    if (!entry.source) {
        Log::error("Scene '" + entry.name + "' has no source to load it from");
        return false;
    }
    std::string error;
    // The new scene is built whole before the old one ends: a scene that fails to load leaves the
    // current one running.
    std::unique_ptr<Scene> next = entry.source(*this, buildIndex, error);
    if (!next) {
        Log::error("Scene '" + entry.name + "' couldn't be loaded: " + error);
        return false;
    }
    begin(std::move(next));
    releaseFreedMemory();
    return true;
}

void Engine::releaseFreedMemory() {
#if defined(__GLIBC__)
    // Reading a scene file builds and drops a whole document tree; hand what it freed back to the
    // system, so that the process does not keep the load's peak for the rest of the run.
    malloc_trim(0);
#endif
}

void Engine::sceneChanged() {
    for (const auto& listener : sceneChange_) listener();
}

Scene& Engine::adoptScene(std::unique_ptr<Scene> scene) {
    begin(std::move(scene));
    return *scene_;
}

void Engine::begin(std::unique_ptr<Scene> scene) {
    scene_.reset();
    sceneChanged();
    scene_ = std::move(scene);
    tellObservers([this](FrameObserver& o) { o.sceneStarting(*this, *scene_); });
    scene_->begin();
    tellObservers([this](FrameObserver& o) { o.sceneBegun(*this, *scene_); });
}

template <class Tell>
void Engine::tellObservers(Tell tell) {
    if (observers_.empty()) return;
    // An observer may add another while it is told: that one hears from the next call on.
    const std::size_t count = observers_.size();
    bool gone = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (auto o = observers_[i].lock()) tell(*o);
        else gone = true;
    }
    if (gone)
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(), [](const auto& w) { return w.expired(); }),
            observers_.end());
}

std::unique_ptr<Scene> Engine::newScene(const std::string& name, int buildIndex) {
    return std::make_unique<Scene>(this, name, buildIndex);
}

void Engine::frame(float dt) {
    ++frames_;
    if (beforeFrame_) beforeFrame_(*this, dt);
    tellObservers([this, dt](FrameObserver& o) { o.frameStarting(*this, dt); });
    if (scene_) scene_->frame(dt, render_);
    tellObservers([this, dt](FrameObserver& o) { o.frameEnded(*this, dt); });
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        replaceScene(index);
    }
}

void Engine::addTemplate(std::shared_ptr<ObjectTemplate> tpl) { templates_[tpl->name()] = std::move(tpl); }

std::shared_ptr<ObjectTemplate> Engine::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

std::shared_ptr<ObjectTemplate> Engine::createTemplate(const std::string& name) {
    auto tpl = std::make_shared<ObjectTemplate>(name);
    addTemplate(tpl);
    return tpl;
}

}  // namespace vt
