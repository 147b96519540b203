#pragma once
// One loaded scene: its objects, their lifecycle and the frame order.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/TemplateRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {

class Behaviour;
class Engine;

class Scene {
public:
    // A live scene belongs to an engine and runs hooks; a holder scene (engine null) only keeps
    // template prototypes.
    Scene(Engine* engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return engine_ != nullptr; }
    Engine& engine() const { return *engine_; }
    bool begun() const { return begun_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // Look-ups among objects active in the scene (objects awaiting destruction included).
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findOfType() const {
        for (std::size_t slot : slotsOfType<T>())
            if (Component* c = components_[slot]; c && c->object().activeInScene()) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        std::vector<T*> out;
        for (std::size_t slot : slotsOfType<T>())
            if (Component* c = components_[slot]; c && c->object().activeInScene()) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Every object, inactive ones included, in creation order.
    std::vector<GameObject*> allObjects() const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size() - objectHoles_; }
    // The objects moved since the last call that are watched or hold watched descendants (see
    // GameObject::watchPose), each once, in the order of their first move.
    std::vector<GameObject*> takeMovedPoses();

    // A copy of the template at the position, with identity rotation unless given.
    GameObject& spawn(const ObjectTemplate& tpl, Vec3 position, Quat rotation = Quat::identity());
    GameObject* spawn(const TemplateRef& tpl, Vec3 position, Quat rotation = Quat::identity());
    // Copies an object tree of another (or this) scene under a parent of this one.
    GameObject& copyTree(const GameObject& source, GameObject* parent);
    void destroy(GameObject& object);

    // Time: deltaTime is the frame time in frame hooks and the fixed step in step hooks. A frame
    // longer than the capped steps can simulate counts only for what they simulated: the rest is
    // dropped, so game time, frame hooks and routines keep pace with the physics.
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    // Frame time dropped so far, and in the last frame (seconds).
    double droppedTime() const { return droppedTime_; }
    double lastFrameDropped() const { return lastFrameDropped_; }
    // How far the frame is past the last step, as a fraction of a step (0..1); drawing uses it
    // to show poses between the last two steps.
    float stepRemainder() const;
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t stepCount() const { return stepCount_; }
    bool inStep() const { return inStep_; }
    int lastFrameSteps() const { return lastFrameSteps_; }

    template <class S>
    S* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    void addSystem(std::unique_ptr<SceneSystem> system);

    // Runs every creation hook of active objects, then every start hook. Called once after loading.
    void begin();
    // One frame in the engine's order; `render` runs between the routines and the end of the frame.
    void frame(float dt, const std::function<void(Scene&)>& render = nullptr);

    RoutineId startRoutine(Behaviour& owner, RoutineBody body);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Behaviour& owner);
    std::size_t routineCount() const;  // routines still waiting

    // While a build scope lives, new components are only recorded; when it ends they are told that
    // they were added, and (in a running scene) creation hooks run. Loaders and spawns use it so
    // that components see their fields set before anything runs.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

private:
    friend class GameObject;
    friend class Behaviour;

    struct RoutineState {
        RoutineId id;
        Behaviour* owner;
        RoutineBody body;
        Wait wait;
        double resumeAt = 0;
        std::uint64_t frameStarted = 0;
    };

    void componentAttached(Component& c);
    void objectActiveChanged(GameObject& object, bool activeNow);
    void renameIndexed(GameObject& o, const std::string& from, const std::string& to);
    void retagIndexed(GameObject& o, const std::string& from, const std::string& to);
    void runCreation(GameObject& object);
    void runCreationTree(GameObject& root);
    void queueStart(Behaviour& b);
    void runPendingStarts();
    void runStep(float step);
    void resume(RoutineState& r);
    void resumeRoutines(bool endOfFrame);
    void removeDestroyed();
    void compactLists();
    void endBuild();
    GameObject& instantiate(const GameObject& source, GameObject* parent, CloneMap& map);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool begun_ = false;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAdded_;

    // Creation order. Removal leaves a hole (null) in these lists, so that it costs what was
    // removed; the holes are closed up once they make up half of a list.
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    std::vector<Component*> components_;
    // The components of each type asked for, by their slots in components_, in creation order.
    // A list takes in what was added since it was last asked for; a slot emptied by a removal
    // is skipped, and the lists start again when components_ is closed up.
    struct TypeList {
        std::uint64_t layout = 0;  // components_'s layout it was made for
        std::size_t scanned = 0;   // the slots of components_ looked at so far
        std::vector<std::size_t> slots;
    };
    mutable std::vector<TypeList> byType_;
    std::uint64_t componentLayout_ = 1;
    template <class T>
    const std::vector<std::size_t>& slotsOfType() const {
        const ComponentTypeId id = componentTypeId<T>();
        if (id >= byType_.size()) byType_.resize(id + 1);
        TypeList& list = byType_[id];
        if (list.layout != componentLayout_) list = TypeList{componentLayout_, 0, {}};
        for (; list.scanned < components_.size(); ++list.scanned)
            if (dynamic_cast<T*>(components_[list.scanned])) list.slots.push_back(list.scanned);
        return list.slots;
    }
    std::vector<Behaviour*> behaviours_;
    std::size_t objectHoles_ = 0, componentHoles_ = 0, behaviourHoles_ = 0;
    std::vector<Behaviour*> startQueue_;
    // Every object awaiting destruction, in the order it was marked.
    std::vector<GameObject*> doomed_;
    std::vector<GameObject*> movedPoses_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    // Held by pointer so that a body can run in place while others are started or stopped.
    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineId nextRoutine_ = 1;

    double accumulator_ = 0;
    double time_ = 0;
    double droppedTime_ = 0, lastFrameDropped_ = 0;
    float deltaTime_ = 0;
    bool inStep_ = false;
    std::uint64_t frameCount_ = 0;
    std::uint64_t stepCount_ = 0;
    int lastFrameSteps_ = 0;
};

}  // namespace vt
