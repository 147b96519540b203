#pragma once
// A scene object: name, one tag, an own active flag, a transform, a parent and children,
// engine components and behaviours. Scenes own their objects; others hold Ref<GameObject>.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    // Active in the scene: this object and all its ancestors are active (kept up to date by
    // setActive and the parent changes, since hooks ask it for every behaviour every frame).
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents, keeping the world pose unless told otherwise. Null makes it a root.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    bool isDescendantOf(const GameObject& other) const;
    GameObject* findChild(const std::string& name) const;  // direct child by name

    Scene& scene() const { return *scene_; }

    // For engine systems that mirror poses (physics): while an object is watched, a move of it or
    // of one of its ancestors lists the moved object with the scene (Scene::takeMovedPoses).
    void watchPose(bool watch);
    bool poseWatched() const { return ownPoseWatches_ > 0; }
    // This object or one of its descendants is watched.
    bool poseWatchedBelow() const { return poseWatchesBelow_ > 0; }
    // Destruction takes effect at the end of the frame; until then the object is still found and hit.
    void destroy();
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::shared_ptr<Component> component);

    // The first component that is a T. Answered from a table by the type's id once asked, until
    // the object gains a component.
    template <class T>
    T* get() const {
        const ComponentTypeId id = componentTypeId<T>();
        if (id < lookup_.size() && lookup_[id] != unknown()) return static_cast<T*>(lookup_[id]);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        remember(id, found);
        return found;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (auto* t = get<T>()) return t;
        for (GameObject* child : children_)
            if (includeInactive || child->activeSelf())
                if (auto* t = child->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    std::shared_ptr<GameObject> sharedFromThis() { return shared_from_this(); }

private:
    friend class Scene;
    friend class Transform;
    void notifyActiveChanged(bool wasActive);
    // Works activeInScene out again for this object and, where it changed, its descendants.
    void refreshActiveInScene();
    void remember(ComponentTypeId id, void* found) const;
    void addPoseWatchesUp(int count);
    void poseMoved();
    static void* unknown();
    // Marks this object and every descendant as awaiting destruction.
    void markSubtreeDestroyed();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInScene_ = true;
    bool pendingDestroy_ = false;
    bool created_ = false;  // creation hooks ran for this object
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    mutable std::vector<void*> lookup_;  // by component type id: the component, null, or unknown()
    std::size_t sceneSlot_ = 0;          // its place in the scene's object list
    int ownPoseWatches_ = 0;
    int poseWatchesBelow_ = 0;  // on this object and its descendants
    bool poseMoveListed_ = false;
};

}  // namespace vt
