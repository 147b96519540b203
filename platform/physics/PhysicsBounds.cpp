// What one scene file may ask of the physics. Overlapping bodies and colliders make the broadphase
// work with the square of their number, so a small crafted file could stall the game or exhaust its
// memory; the game's own levels use a few percent of these bounds.
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoadCheck.h"

namespace vt {

namespace {

void checkPhysicsBounds(const Scene& scene, const EngineSettings& settings, std::vector<std::string>& problems) {
    std::size_t bodies = 0, colliders = 0, most = 0;
    const GameObject* busiest = nullptr;
    for (const GameObject* object : scene.allObjects()) {
        std::size_t own = 0;
        for (const auto& c : object->components()) {
            if (dynamic_cast<const RigidBody*>(c.get())) ++bodies;
            else if (dynamic_cast<const Collider*>(c.get())) ++own;
        }
        colliders += own;
        if (own > most) {
            most = own;
            busiest = object;
        }
    }
    auto over = [&](std::size_t count, const char* what, std::size_t bound, const std::string& where) {
        if (count > bound)
            problems.push_back(where + " has " + std::to_string(count) + " " + what + ", more than the " +
                               std::to_string(bound) + " it may have");
    };
    over(bodies, "rigid bodies", settings.maxSceneBodies, "the scene");
    over(colliders, "colliders", settings.maxSceneColliders, "the scene");
    if (busiest) over(most, "colliders", settings.maxObjectColliders, "the object '" + busiest->name() + "'");
}

[[maybe_unused]] const bool physicsBoundsRegistered = registerSceneLoadCheck(checkPhysicsBounds);

}  // namespace

}  // namespace vt
