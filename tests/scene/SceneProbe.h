#pragma once
// A test behaviour that writes every hook it receives into one shared hook log, with optional
// actions to run inside a hook, and the small rig the scene tests build their scenes on.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

// Hooks in the order they ran, as "label:hook".
class HookLog {
public:
    static HookLog& shared();
    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Position of the first matching entry; -1 when absent.
    int indexOf(const std::string& entry) const;
    int count(const std::string& entry) const;
    // Entries whose label is this one, e.g. every "a:..." entry.
    std::vector<std::string> of(const std::string& label) const;

private:
    std::vector<std::string> entries_;
};

inline void record(const std::string& entry) { HookLog::shared().add(entry); }

class SceneProbe : public Behaviour {
public:
    std::string label = "probe";
    Ref<GameObject> target;
    Ref<SceneProbe> partner;

    using Action = std::function<void(SceneProbe&)>;
    Action onCreateDo, onStartDo, onStepDo, onFrameDo;

    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onFrame() override;
    void onRemoved() override;

    static void describe(TypeBuilder<SceneProbe>& t);
};

// A second registered behaviour, so that look-ups by type have something to tell apart.
class OtherProbe : public Behaviour {
public:
    static void describe(TypeBuilder<OtherProbe>& t);
};

// Records where in the frame the simulation runs and where removal begins.
class RecordingSystem : public SceneSystem {
public:
    void afterStepHooks(float) override { record("system:step"); }
    void beforeRemoval() override { record("system:removal"); }
};

// Adds a probe with this label (and creation action) to the object.
SceneProbe& probe(GameObject& object, const std::string& label, SceneProbe::Action onCreate = nullptr);

// An engine whose active scene is built by the test, then begun by start().
struct SceneRig {
    Engine engine;
    std::unique_ptr<Scene> building;
    Scene* active = nullptr;

    explicit SceneRig(EngineSettings settings = {});
    Scene& scene() { return active ? *active : *building; }
    // Makes the scene built so far the active one; this runs its creation and start hooks.
    Scene& start();
    void frames(int count, float dt = 0.02f);
};

}  // namespace vt::test
