#pragma once
// Everything attached to a scene object: engine components (bodies, colliders, widgets, effects...)
// and the game's behaviours.
#include <cstdint>
#include <memory>

namespace vt {

// A small number for each component type a look-up asks for, handed out on first use, so that
// objects can answer get<T>() from a table instead of a scan with casts.
using ComponentTypeId = std::uint32_t;
ComponentTypeId nextComponentTypeId();
template <class T>
ComponentTypeId componentTypeId() {
    static const ComponentTypeId id = nextComponentTypeId();
    return id;
}

class Behaviour;
class Engine;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // Copies carry only configuration; the owner is set by whoever attaches the copy. A copy is a
    // new component, so it starts without the original's self-reference.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init)
    Component(const Component&) : std::enable_shared_from_this<Component>() {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    bool hasOwner() const { return owner_ != nullptr; }

    // This component as a behaviour, without a cast; null for an engine component.
    virtual Behaviour* asBehaviour() { return nullptr; }

    // The registered type of this component (null for an unregistered one).
    const TypeInfo* typeInfo() const;

    std::shared_ptr<Component> sharedFromThis() { return shared_from_this(); }

protected:
    // Called once the component belongs to an object of a live scene (not for templates).
    virtual void onAdded() {}
    // Called when the object leaves its scene: removed after destruction, or the scene ends.
    virtual void onRemoved() {}
    // Called when the object's active-in-scene state flips.
    virtual void onActiveChanged(bool /*activeInScene*/) {}
    // Called once when a scene built ahead of its time begins (becomes the running scene), for the
    // components of its active objects, before any creation hook; a component added to a scene
    // that has begun hears only onAdded.
    virtual void onSceneBegin() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    std::size_t sceneSlot_ = 0;  // its place in the scene's component list
};

}  // namespace vt
