/*
 * Defines the members and helpers that need the full scene, object and registry types, so that
 * headers can manage with forward declarations. Component and Behaviour reach the scene through
 * their owner, so apart from typeInfo() and live() these members need an attached component.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <typeindex>

namespace vt {

// Ids count up from 0 in order of first use, so they can differ between runs and should not be
// saved.
ComponentTypeId nextComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

// typeid on the dereferenced pointer gives the most derived type, even when called through a base.
const TypeInfo* Component::typeInfo() const { return TypeRegistry::instance().find(std::type_index(typeid(*this))); }

float Behaviour::deltaTime() const { return scene().deltaTime(); }

RoutineId Behaviour::startRoutine(RoutineBody body) { return scene().startRoutine(*this, std::move(body)); }
void Behaviour::stopRoutine(RoutineId id) { scene().stopRoutine(id); }
void Behaviour::stopAllRoutines() { scene().stopRoutinesOf(*this); }

bool Behaviour::live() const {
    // hasOwner() must come before the object() calls, which dereference the owner.
    return enabled && started_ && hasOwner() && !object().pendingDestroy() && object().activeInScene();
}

// Helpers that keep FieldTraits.h free of the object and registry headers.
std::string registeredTypeName(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::instance().find(std::type_index(type));
    return info ? info->name : std::string(type.name());
}

GameObject* ownerOf(Component& c) { return c.hasOwner() ? &c.object() : nullptr; }

// The first match in component order wins; matches does the type test, and the type_info is not
// used.
Component* findComponent(GameObject& o, const std::type_info&, bool (*matches)(Component*)) {
    for (const auto& c : o.components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

std::string objectNameOf(const GameObject& o) { return o.name(); }

nlohmann::json FieldTraits<TemplateRef>::write(const TemplateRef& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
}

// The parameter has been moved from, so holder_ reads name_, which must therefore be declared
// before it. The holding scene has no engine.
ObjectTemplate::ObjectTemplate(std::string name)
    : name_(std::move(name)), holder_(std::make_unique<Scene>(nullptr, "template " + name_)) {
    root_ = &holder_->createObject(name_);
}

ObjectTemplate::~ObjectTemplate() = default;

}  // namespace vt
