/*
 * Holds an object's place in the tree and keeps what depends on it current: the cached active
 * flag, the counts of watched poses and the destruction marks. A change of parent or of the active
 * flag is worked out over the subtree first, and the scene hears of an active change last, when
 * the tree is settled. Names and tags work the other way round: the scene is told before the field
 * changes.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace vt {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id), transform_(*this) {}

void GameObject::setName(std::string name) {
    // The scene is given the old and the new name, so this call comes before the move, which
    // overwrites the one and empties the other.
    scene_->renameIndexed(*this, name_, name);
    name_ = std::move(name);
}

void GameObject::setTag(std::string tag) {
    scene_->retagIndexed(*this, tag_, tag);
    tag_ = std::move(tag);
}

void GameObject::refreshActiveInScene() {
    activeInScene_ = activeSelf_ && (!parent_ || parent_->activeInScene_);
    // A child is pushed only after its parent's flag is final, so the parent_ read in the loop is
    // up to date.
    std::vector<GameObject*> stack(children_.begin(), children_.end());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        const bool now = o->activeSelf_ && o->parent_->activeInScene_;
        if (now == o->activeInScene_) continue;  // so is everything below it
        o->activeInScene_ = now;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag changes. Under an inactive parent it is false before and after, so the
    // scene hears nothing.
    const bool was = activeInScene();
    activeSelf_ = active;
    refreshActiveInScene();
    notifyActiveChanged(was);
}

void GameObject::notifyActiveChanged(bool wasActive) {
    const bool now = activeInScene();
    if (now == wasActive) return;
    scene_->objectActiveChanged(*this, now);
}

void GameObject::watchPose(bool watch) {
    const int delta = watch ? 1 : -1;
    ownPoseWatches_ += delta;
    poseWatchesBelow_ += delta;
    addPoseWatchesUp(delta);
}

void GameObject::addPoseWatchesUp(int count) {
    if (count == 0) return;
    for (GameObject* p = parent_; p; p = p->parent_) p->poseWatchesBelow_ += count;
}

void GameObject::poseMoved() {
    // While the flag is set, further moves add no second entry.
    if (poseMoveListed_) return;
    poseMoveListed_ = true;
    scene_->movedPoses_.push_back(this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    // Refusing a descendant keeps the tree free of cycles; the walks up parent_ would otherwise
    // not end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const bool was = activeInScene();
    // The subtree's whole count leaves the old ancestors here and joins the new ones below: with 3
    // watches, each old ancestor loses 3. The two calls must stand on either side of the change of
    // parent_, which they walk.
    addPoseWatchesUp(-poseWatchesBelow_);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    addPoseWatchesUp(poseWatchesBelow_);
    refreshActiveInScene();
    // Moved under an object awaiting destruction: the subtree goes with it.
    if (parent_ && parent_->pendingDestroy_ && !pendingDestroy_) markSubtreeDestroyed();
    if (keepWorldPose) transform_.setPositionAndRotation(pos, rot);
    transform_.touch();
    notifyActiveChanged(was);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void GameObject::destroy() { scene_->destroy(*this); }

void GameObject::markSubtreeDestroyed() {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An object already marked is not listed again, but its children are still visited.
        if (!o->pendingDestroy_) scene_->doomed_.push_back(o);
        o->pendingDestroy_ = true;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

void* GameObject::unknown() {
    // The address of a static equals no component and is not null, so null in the table can mean
    // "looked up, none found".
    static char marker;
    return &marker;
}

void GameObject::remember(ComponentTypeId id, void* found) const {
    if (id >= lookup_.size()) lookup_.resize(id + 1, unknown());
    lookup_[id] = found;
}

void GameObject::attach(std::shared_ptr<Component> component) {
    lookup_.clear();  // a look-up that found nothing may now find this one
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_->componentAttached(*raw);
}

}  // namespace vt
