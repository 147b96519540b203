#pragma once
// The engine: settings, platform services, the build list and the active scene, and the frame.
#include "platform/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace vt {

struct EngineSettings {
    float fixedStep = 0.02f;   // seconds per physics step
    int maxStepsPerFrame = 8;  // a slower frame slows the game down instead
    // Bounds on what one scene or template file may expand into, so that a small file of nested
    // template placements is refused instead of building objects without end.
    int maxTemplateNesting = 32;          // templates placed inside templates, this many deep
    std::size_t maxFileObjects = 500000;  // objects one file builds, template copies included
    // What one scene file may ask of the physics (see platform/physics/PhysicsBounds.cpp); the
    // largest level has 11 bodies, 210 colliders and one collider an object.
    std::size_t maxSceneBodies = 256;
    std::size_t maxSceneColliders = 8192;
    std::size_t maxObjectColliders = 64;
};

class Engine;

// Told of every frame and scene start from outside the scene: the frame time as the caller gave
// it, before the scene's work (after the before-frame hook) and after it (before a requested
// load), and each new scene as it becomes the active one, before its first hook runs and once
// its creation and start hooks have run.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void frameStarting(Engine& /*engine*/, float /*dt*/) {}
    virtual void frameEnded(Engine& /*engine*/, float /*dt*/) {}
    virtual void sceneStarting(Engine& /*engine*/, Scene& /*scene*/) {}
    virtual void sceneBegun(Engine& /*engine*/, Scene& /*scene*/) {}
};

// Builds a scene of the build list; null with a reason when it cannot.
using SceneSource = std::function<std::unique_ptr<Scene>(Engine&, int buildIndex, std::string& error)>;

struct BuildEntry {
    std::string name;
    std::string path;  // the scene file, for reports and level checks; may be empty
    SceneSource source;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineSettings& settings() const { return settings_; }
    void setSettings(const EngineSettings& s) { settings_ = s; }

    // ---- build list and scene management ----
    void setBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& name) const;  // -1 when not in the list

    Scene* activeScene() const { return scene_.get(); }
    int activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }
    std::string activeSceneName() const { return scene_ ? scene_->name() : std::string(); }

    // Requests a load at the end of the current frame. An unknown scene is logged as an error and
    // the current scene is kept (returns false).
    bool loadScene(int buildIndex);
    bool loadScene(const std::string& name);
    bool loadPending() const { return pendingLoad_ >= 0; }
    // Loads at once (start-up, tools, tests). False, with the error logged, keeps the current scene.
    bool loadSceneNow(int buildIndex);
    // Makes a scene built in code the active one and begins it.
    Scene& adoptScene(std::unique_ptr<Scene> scene);
    // Hands the memory that reading a scene file freed back to the system (loads do it themselves;
    // a caller that built a scene from a file and adopted it does it once it no longer needs the load).
    void releaseFreedMemory();
    // A new, empty live scene of this engine (not yet active).
    std::unique_ptr<Scene> newScene(const std::string& name, int buildIndex = -1);

    // Called whenever the active scene is replaced, between the old scene's end and the new one's
    // first hooks (services put away what the old scene left them).
    void addSceneChangeListener(std::function<void()> listener) { sceneChange_.push_back(std::move(listener)); }

    // Observers are held weakly: one that is gone is simply no longer told.
    void addFrameObserver(std::weak_ptr<FrameObserver> observer) { observers_.push_back(std::move(observer)); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // One frame of the active scene, then a requested scene load.
    void frame(float dt);
    void setRenderHook(std::function<void(Scene&)> hook) { render_ = std::move(hook); }
    // Runs before each frame's scene work (the window feeds input here; the runner replays scripts).
    void setBeforeFrameHook(std::function<void(Engine&, float)> hook) { beforeFrame_ = std::move(hook); }
    std::uint64_t frameCount() const { return frames_; }

    // ---- templates ----
    void addTemplate(std::shared_ptr<ObjectTemplate> tpl);
    std::shared_ptr<ObjectTemplate> findTemplate(const std::string& name) const;
    std::shared_ptr<ObjectTemplate> createTemplate(const std::string& name);
    const std::map<std::string, std::shared_ptr<ObjectTemplate>>& templates() const { return templates_; }

    // ---- platform services, by type: input, preference store, audio mixer, capture... ----
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The same, shared: for holders that may outlive the engine (they see the service end).
    template <class T>
    std::shared_ptr<T> sharedService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // The engine keeps the service alive until it ends (or another of the type replaces it).
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(service, service.get());
        return ref;
    }

private:
    bool replaceScene(int buildIndex);
    void sceneChanged();
    void begin(std::unique_ptr<Scene> scene);
    template <class Tell>
    void tellObservers(Tell tell);

    EngineSettings settings_;
    std::vector<BuildEntry> buildList_;
    std::unique_ptr<Scene> scene_;
    int pendingLoad_ = -1;
    bool quitRequested_ = false;
    std::uint64_t frames_ = 0;
    std::function<void(Scene&)> render_;
    std::function<void(Engine&, float)> beforeFrame_;
    std::vector<std::function<void()>> sceneChange_;
    std::vector<std::weak_ptr<FrameObserver>> observers_;
    std::map<std::string, std::shared_ptr<ObjectTemplate>> templates_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace vt
