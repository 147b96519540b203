/*
 * Logs the hooks a probe receives as "label:hook" in one process-wide list, then runs the action a
 * test has set for that hook, so tests can check order by comparing positions in the list. Removal
 * is logged without an action. probe() makes a labelled probe and attaches it to an object.
 * SceneRig takes a scene from building to running: objects are added first, start() hands the
 * scene to the engine, and frames() advances it. The log outlives engines and scenes, so building
 * a rig empties it.
 */
#include "scene/SceneProbe.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestTypes.h"

#include <algorithm>

namespace vt::test {

HookLog& HookLog::shared() {
    static HookLog log;
    return log;
}

// The -1 for an absent entry sorts before every real position, so a "less than" check between two
// entries also holds when the earlier one was not logged.
int HookLog::indexOf(const std::string& entry) const {
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

int HookLog::count(const std::string& entry) const {
    return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
}

std::vector<std::string> HookLog::of(const std::string& label) const {
    std::vector<std::string> out;
    // The colon belongs to the prefix: label "a" matches "a:start" but not "ab:start".
    const std::string prefix = label + ":";
    for (const auto& e : entries_)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

void SceneProbe::onCreate() {
    // Logged before the action runs, so whatever the action causes comes after this hook's own
    // entry. The other hooks keep the same order.
    record(label + ":create");
    if (onCreateDo) onCreateDo(*this);
}
void SceneProbe::onStart() {
    record(label + ":start");
    if (onStartDo) onStartDo(*this);
}
void SceneProbe::onStep() {
    record(label + ":step");
    if (onStepDo) onStepDo(*this);
}
void SceneProbe::onFrame() {
    record(label + ":frame");
    if (onFrameDo) onFrameDo(*this);
}
void SceneProbe::onRemoved() { record(label + ":removed"); }

void SceneProbe::describe(TypeBuilder<SceneProbe>& t) {
    t.field("label", &SceneProbe::label).field("target", &SceneProbe::target).field("partner", &SceneProbe::partner);
}

void OtherProbe::describe(TypeBuilder<OtherProbe>&) {}

void registerTestTypes(TypeRegistry& registry) {
    registry.add<SceneProbe>("SceneProbe");
    registry.add<OtherProbe>("OtherProbe");
}

SceneProbe& probe(GameObject& object, const std::string& label, SceneProbe::Action onCreate) {
    // Configured before it is attached: in a running scene attaching runs the creation hook.
    auto p = std::make_shared<SceneProbe>();
    p->label = label;
    p->onCreateDo = std::move(onCreate);
    // Taken before the pointer is moved away; from then on the reference relies on the object
    // keeping the probe.
    SceneProbe& ref = *p;
    object.attach(std::move(p));
    return ref;
}

// The engine is declared before the scene in the struct, so it exists when newScene is called and
// is destroyed after a scene that was not started.
SceneRig::SceneRig(EngineSettings settings) : engine(settings), building(engine.newScene("Test")) {
    HookLog::shared().clear();
}

Scene& SceneRig::start() {
    // The move leaves building null, so start() is for one call per rig, and scene() answers with
    // the active scene from here on.
    active = &engine.adoptScene(std::move(building));
    return *active;
}

void SceneRig::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.frame(dt);
}

}  // namespace vt::test
