#pragma once
// A small game for the level-flow tests: an engine with a build list of tiny scenes made in code
// (by default "Menu" at 0 and levels "Level1".."Level17" at 1..17), an in-memory preference
// store, fresh app folders for the progress file, and an analytics service that records what it
// is told. Each scene is built by `build(scene, index)`; frames are 0.02 s.
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

struct RecordedAnalytics : Analytics {
    std::vector<std::string> reports;
    void gameStarted(const std::string& level) override { reports.push_back("started " + level); }
    void gameFinished(bool levelComplete, float score) override {
        reports.push_back(std::string("finished ") + (levelComplete ? "complete " : "incomplete ") +
                          std::to_string(score));
    }
};

class FlowWorld {
public:
    static constexpr float kFrame = 0.02f;
    using Builder = std::function<void(Scene&, int index)>;

    explicit FlowWorld(Builder builder = {}, const std::vector<std::string>& names = defaultNames())
        : build(std::move(builder)) {
        prefs = &engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        auto recorded = std::make_shared<RecordedAnalytics>();
        analytics = recorded.get();
        engine.provide<Analytics>(recorded);
        std::vector<BuildEntry> list;
        list.reserve(names.size());
        for (const std::string& name : names)
            list.push_back({name, "", [this, name](Engine& e, int index, std::string&) {
                                auto scene = e.newScene(name, index);
                                if (build) build(*scene, index);
                                return scene;
                            }});
        engine.setBuildList(std::move(list));
    }

    static std::vector<std::string> defaultNames() {
        std::vector<std::string> names{"Menu"};
        for (int i = 1; i <= 17; ++i) names.push_back("Level" + std::to_string(i));
        return names;
    }

    Scene& load(int index) {
        engine.loadSceneNow(index);
        return *engine.activeScene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void saveProgress(int level, float flags) { SaveSystem::SavePlayer(PlayerData{level, flags}); }

    template <class T>
    T* find() const {
        return engine.activeScene() ? engine.activeScene()->findOfType<T>() : nullptr;
    }

    ScopedAppFolders folders;
    Engine engine;
    PreferenceStore* prefs = nullptr;
    RecordedAnalytics* analytics = nullptr;
    Builder build;
};

}  // namespace vt
