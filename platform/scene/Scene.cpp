#include "platform/scene/Scene.h"

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace vt {

namespace {
std::uint64_t nextObjectId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

std::multimap<int, SceneSystemFactory>& systemFactories() {
    static std::multimap<int, SceneSystemFactory> factories;
    return factories;
}

template <class V, class T>
void eraseValue(V& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Removes one entry, looking from the back: an object renamed or retagged as it is made (every
// copy of a template) is the last one indexed, so building a tree stays linear in its size.
template <class V, class T>
void eraseLastValue(V& v, const T& value) {
    auto it = std::find(v.rbegin(), v.rend(), value);
    if (it != v.rend()) v.erase(std::next(it).base());
}

// Slightly early, so that a wait of exactly n frames of time is over after those frames.
constexpr double kTimeEpsilon = 1e-6;

// References inside a copied tree point at the copies, not at the originals.
void remapReferences(const CloneMap& map) {
    for (const auto& [from, to] : map.components)
        for (const FieldInfo& f : to->typeInfo()->fields)
            if (f.remap) f.remap(*to, map);
}
}  // namespace

bool registerSceneSystem(int order, SceneSystemFactory factory) {
    systemFactories().emplace(order, std::move(factory));
    return true;
}

Scene::Scene(Engine* engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {
    if (live())
        for (const auto& [order, factory] : systemFactories())
            if (auto s = factory(*this)) systems_.push_back(std::move(s));
}

Scene::~Scene() {
    // Components leave while their systems still exist.
    for (auto& o : objects_)
        if (o)
            for (auto& c : o->components_)
                if (live() && c->owner_) c->onRemoved();
    routines_.clear();
    objects_.clear();
    systems_.clear();
}

void Scene::addSystem(std::unique_ptr<SceneSystem> system) { systems_.push_back(std::move(system)); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name), nextObjectId());
    GameObject& ref = *o;
    ref.sceneSlot_ = objects_.size();
    objects_.push_back(std::move(o));
    byName_[ref.name_].push_back(&ref);
    byTag_[ref.tag_].push_back(&ref);
    if (parent) {
        ref.parent_ = parent;
        ref.activeInScene_ = parent->activeInScene_;
        parent->children_.push_back(&ref);
        // Made under an object awaiting destruction: it goes with it.
        if (parent->pendingDestroy_) {
            ref.pendingDestroy_ = true;
            doomed_.push_back(&ref);
        }
    }
    return ref;
}

void Scene::renameIndexed(GameObject& o, const std::string& from, const std::string& to) {
    if (from == to) return;
    eraseLastValue(byName_[from], &o);
    byName_[to].push_back(&o);
}

void Scene::retagIndexed(GameObject& o, const std::string& from, const std::string& to) {
    if (from == to) return;
    eraseLastValue(byTag_[from], &o);
    byTag_[to].push_back(&o);
}

GameObject* Scene::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInScene()) return o;
    return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInScene()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInScene()) out.push_back(o);
    return out;
}

std::vector<GameObject*> Scene::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->parent_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::takeMovedPoses() {
    std::vector<GameObject*> out;
    out.swap(movedPoses_);
    for (GameObject* o : out) o->poseMoveListed_ = false;
    return out;
}

// ---- components and lifecycle ----

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ == 0) scene_.endBuild();
}

void Scene::componentAttached(Component& c) {
    c.sceneSlot_ = components_.size();
    components_.push_back(&c);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        b->behaviourSlot_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    if (!live()) return;
    if (buildDepth_ > 0) {
        pendingAdded_.push_back(&c);
        return;
    }
    c.onAdded();
    // A behaviour added to an active object of a running scene is created at once; an object made
    // in code (rather than spawned) is created with its first behaviour.
    GameObject& o = c.object();
    if (b && begun_ && o.activeInScene() && !o.pendingDestroy_ && !b->created_) {
        if (!o.created_) {
            runCreation(o);
            return;
        }
        b->created_ = true;
        b->onCreate();
        queueStart(*b);
    }
}

void Scene::endBuild() {
    std::vector<Component*> added;
    added.swap(pendingAdded_);
    for (Component* c : added) c->onAdded();
    if (!begun_) return;
    // Creation hooks for the objects built in the scope, parents before children.
    for (Component* c : added) {
        GameObject& o = c->object();
        if (!o.created_ && o.activeInScene() && !o.pendingDestroy_) runCreation(o);
    }
}

void Scene::runCreation(GameObject& object) {
    object.created_ = true;
    // Copy: a creation hook may add components to its own object.
    const auto comps = object.components_;
    for (const auto& c : comps) {
        if (object.pendingDestroy_) break;  // destroyed by a creation hook: nothing more runs on it
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->created_) continue;
        b->created_ = true;
        b->onCreate();
        queueStart(*b);
    }
}

void Scene::runCreationTree(GameObject& root) {
    if (!root.activeInScene() || root.pendingDestroy_) return;
    if (!root.created_) runCreation(root);
    const auto children = root.children_;
    for (GameObject* child : children) runCreationTree(*child);
}

void Scene::queueStart(Behaviour& b) {
    if (b.startQueued_ || b.started_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void Scene::runPendingStarts() {
    // Starts may spawn objects whose starts join the queue; those run in this same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (b->object().pendingDestroy_) {
            b->startQueued_ = false;
            continue;
        }
        if (!b->enabled || !b->object().activeInScene()) {
            startQueue_[kept++] = b;
            continue;
        }
        b->startQueued_ = false;
        b->started_ = true;
        b->onStart();
    }
    startQueue_.resize(kept);
}

void Scene::objectActiveChanged(GameObject& object, bool activeNow) {
    // Tell the object and every descendant whose own state lets the change through.
    std::vector<GameObject*> stack{&object};
    std::vector<GameObject*> changed;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &object && !o->activeSelf_) continue;
        changed.push_back(o);
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    if (!live()) return;
    for (GameObject* o : changed) {
        const auto comps = o->components_;
        for (const auto& c : comps) c->onActiveChanged(activeNow);
    }
    if (activeNow && begun_ && buildDepth_ == 0) runCreationTree(object);
}

void Scene::begin() {
    if (begun_ || !live()) return;
    begun_ = true;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i)
        if (objects_[i] && objects_[i]->activeInScene())
            for (const auto& c : std::vector<std::shared_ptr<Component>>(objects_[i]->components_)) c->onSceneBegin();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        GameObject& o = *objects_[i];
        if (!o.created_ && o.activeInScene() && !o.pendingDestroy_) runCreation(o);
    }
    runPendingStarts();
}

// ---- spawning ----

GameObject& Scene::instantiate(const GameObject& source, GameObject* parent, CloneMap& map) {
    GameObject& copy = createObject(source.name_, parent);
    copy.setTag(source.tag_);
    copy.activeSelf_ = source.activeSelf_;
    copy.refreshActiveInScene();
    copy.transform_.setLocalPosition(source.transform_.localPosition());
    copy.transform_.setLocalRotation(source.transform_.localRotation());
    copy.transform_.setLocalScale(source.transform_.localScale());
    map.objects[&source] = &copy;
    for (const auto& c : source.components_) {
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->clone) {
            Log::warning("Cannot copy a component of object '" + source.name_ + "': its type is not registered");
            continue;
        }
        auto cloned = info->clone(*c);
        map.components[c.get()] = cloned.get();
        copy.attach(std::move(cloned));
    }
    for (const GameObject* child : source.children_) instantiate(*child, &copy, map);
    return copy;
}

GameObject& Scene::copyTree(const GameObject& source, GameObject* parent) {
    CloneMap map;
    GameObject* root;
    {
        BuildScope scope(*this);
        root = &instantiate(source, parent, map);
        remapReferences(map);
    }
    return *root;
}

GameObject& Scene::spawn(const ObjectTemplate& tpl, Vec3 position, Quat rotation) {
    CloneMap map;
    GameObject* root;
    {
        BuildScope scope(*this);
        root = &instantiate(tpl.root(), nullptr, map);
        remapReferences(map);
        root->transform_.setPositionAndRotation(position, rotation);
    }
    return *root;
}

GameObject* Scene::spawn(const TemplateRef& tpl, Vec3 position, Quat rotation) {
    if (!tpl) return nullptr;
    return &spawn(*tpl.get(), position, rotation);
}

void Scene::destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.markSubtreeDestroyed();
}

void Scene::removeDestroyed() {
    if (doomed_.empty()) return;
    for (const auto& s : systems_) s->beforeRemoval();
    // Only what awaits destruction now goes now; an object destroyed by a removal hook below is
    // marked again and goes at the end of the next frame.
    std::vector<GameObject*> doomed;
    doomed.swap(doomed_);
    // In creation order, as the scene keeps them.
    std::sort(doomed.begin(), doomed.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneSlot_ < b->sceneSlot_; });
    const std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
    // Doomed objects leave surviving parents, including a child moved out of a destroyed tree.
    bool routinesOwned = false, startsQueued = false;
    for (GameObject* o : doomed) {
        if (o->parent_ && !gone.count(o->parent_)) eraseValue(o->parent_->children_, o);
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                routinesOwned = routinesOwned || b->hadRoutines_;
                startsQueued = startsQueued || b->startQueued_;
            }
    }
    if (routinesOwned)
        for (auto& r : routines_)
            if (r->owner && gone.count(&r->owner->object())) r->owner = nullptr;
    for (GameObject* o : doomed)
        for (const auto& c : o->components_)
            if (live()) c->onRemoved();
    // Made under a doomed object by a removal hook: it follows at the end of the next frame.
    for (GameObject* o : doomed_)
        if (o->parent_ && gone.count(o->parent_)) {
            o->parent_ = nullptr;
            o->refreshActiveInScene();
            o->transform_.forgetWorldPose();
        }
    if (startsQueued) {
        auto leaving = [&gone](const Component* c) { return gone.count(&c->object()) > 0; };
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), leaving), startQueue_.end());
    }
    for (GameObject* o : doomed) {
        eraseValue(byName_[o->name_], o);
        eraseValue(byTag_[o->tag_], o);
        if (o->poseMoveListed_) eraseValue(movedPoses_, o);
        for (const auto& c : o->components_) {
            components_[c->sceneSlot_] = nullptr;
            ++componentHoles_;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours_[b->behaviourSlot_] = nullptr;
                ++behaviourHoles_;
            }
        }
    }
    // The objects themselves go last: a removal hook may still have looked at them.
    for (GameObject* o : doomed) {
        ++objectHoles_;
        objects_[o->sceneSlot_].reset();
    }
    compactLists();
}

void Scene::compactLists() {
    // Each list is closed up once half of it is holes, which keeps removal's cost in proportion
    // to what was removed.
    auto crowded = [](std::size_t holes, std::size_t size) { return holes > 16 && holes * 2 > size; };
    if (crowded(objectHoles_, objects_.size())) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
        objectHoles_ = 0;
    }
    if (crowded(componentHoles_, components_.size())) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
        ++componentLayout_;
        componentHoles_ = 0;
    }
    if (crowded(behaviourHoles_, behaviours_.size())) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourSlot_ = i;
        behaviourHoles_ = 0;
    }
}

// ---- frames, steps and routines ----

void Scene::runStep(float step) {
    inStep_ = true;
    deltaTime_ = step;
    ++stepCount_;
    runPendingStarts();
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i)
        if (behaviours_[i] && behaviours_[i]->live()) behaviours_[i]->onStep();
    for (const auto& s : systems_) s->afterStepHooks(step);
    inStep_ = false;
}

void Scene::frame(float dt, const std::function<void(Scene&)>& render) {
    if (!begun_) begin();
    // A broken frame time would stop game time (and every timed routine) for good.
    if (!std::isfinite(dt) || dt < 0) {
        Log::warning("Ignoring an unusable frame time of " + std::to_string(dt) + " s");
        dt = 0;
    }
    const EngineSettings& settings = engine_->settings();
    const double step = settings.fixedStep;
    ++frameCount_;

    // 1. Physics steps from the accumulator; a slow frame slows the game instead of spiralling.
    // What the capped steps cannot cover is dropped before anything runs, so that step hooks,
    // frame hooks, routines and game time all see the same time.
    accumulator_ += dt;
    const double cover = settings.maxStepsPerFrame * step;
    lastFrameDropped_ = 0;
    if (accumulator_ + kTimeEpsilon >= cover + step) {
        lastFrameDropped_ = std::min(static_cast<double>(dt), accumulator_ - cover);
        accumulator_ = cover;
        droppedTime_ += lastFrameDropped_;
        dt = static_cast<float>(dt - lastFrameDropped_);
    }
    time_ += dt;
    for (const auto& s : systems_) s->beforeSteps(dt);
    int steps = 0;
    while (accumulator_ + kTimeEpsilon >= step && steps < settings.maxStepsPerFrame) {
        accumulator_ -= step;
        runStep(static_cast<float>(step));
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    lastFrameSteps_ = steps;

    // 2. Frame hooks.
    deltaTime_ = dt;
    runPendingStarts();
    for (const auto& s : systems_) s->beforeFrameHooks(dt);
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i)
        if (behaviours_[i] && behaviours_[i]->live()) behaviours_[i]->onFrame();
    for (const auto& s : systems_) s->afterFrameHooks(dt);

    // 3. Routines whose wait is over.
    resumeRoutines(false);
    // 4. Rendering.
    if (render) render(*this);
    // 5. Routines waiting for the end of the frame.
    resumeRoutines(true);
    // 6. Deferred destruction.
    removeDestroyed();
}

float Scene::stepRemainder() const {
    const double step = engine_->settings().fixedStep;
    return step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 0.0f;
}

RoutineId Scene::startRoutine(Behaviour& owner, RoutineBody body) {
    const RoutineId id = nextRoutine_++;
    owner.hadRoutines_ = true;
    // Listed before its body runs, so that the body can already stop it.
    routines_.push_back(std::make_unique<RoutineState>(RoutineState{id, &owner, std::move(body), Wait::done(), 0, 0}));
    resume(*routines_.back());
    return id;
}

void Scene::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->owner = nullptr;
}

void Scene::stopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->owner = nullptr;
}

std::size_t Scene::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->owner != nullptr; }));
}

void Scene::resume(RoutineState& r) {
    Wait w = r.body();
    if (!r.owner) return;  // stopped by its own body
    r.frameStarted = frameCount_;
    if (w.kind == Wait::Kind::Done) {
        r.owner = nullptr;
        return;
    }
    r.wait = std::move(w);
    if (r.wait.kind == Wait::Kind::Seconds) r.resumeAt = time_ + r.wait.seconds;
}

void Scene::resumeRoutines(bool endOfFrame) {
    // Routines started by a resumed body wait for their own turn; stopped ones are dropped after.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& r = *routines_[i];
        if (!r.owner || r.owner->object().pendingDestroy_) continue;
        bool ready = false;
        switch (r.wait.kind) {
            case Wait::Kind::Seconds: ready = !endOfFrame && time_ + kTimeEpsilon >= r.resumeAt; break;
            case Wait::Kind::Async: ready = !endOfFrame && (!r.wait.operation || r.wait.operation->done()); break;
            case Wait::Kind::NextFrame: ready = !endOfFrame && r.frameStarted < frameCount_; break;
            case Wait::Kind::EndOfFrame: ready = endOfFrame; break;
            case Wait::Kind::Done: break;
        }
        if (ready) resume(r);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineState>& r) { return r->owner == nullptr; }),
                    routines_.end());
}

}  // namespace vt
