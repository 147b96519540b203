#pragma once
// A drone's gun. Each shot (StartFiring) flashes the muzzle, spawns a tracer copy at the muzzle
// and casts a hitscan ray without a length limit along the muzzle's forward direction; on a hit
// the impact effect shows there, the tracer's object moves there (so its line runs from the muzzle
// to the hit point), an obstacle is damaged and the van's damage receiver on the hit object or
// its active descendants takes the damage. The shot pushes nothing, and the weapon never removes its tracers:
// the tracer template removes itself.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <optional>

namespace vt {

class Collider;
class GameObject;
class ParticleEffect;

struct DroneRay {
    Vec3 origin;
    Vec3 direction;
};

struct DroneHit {
    Vec3 point;
    Vec3 normal;
    Ref<Collider> collider;
};

class DroneWeapon : public Behaviour {
public:
    static constexpr int kImpactParticles = 4;

    float damage = 2;
    bool isFiring = false;
    Ref<ParticleEffect> muzzleFlash;
    Ref<ParticleEffect> hitEffect;
    TemplateRef trailEffect;        // the tracer template
    Ref<GameObject> raycastOrigin;  // the muzzle

    void StartFiring();
    void StopFiring();

    // The latest shot's ray and what it hit (none when it missed).
    const DroneRay& lastRay() const { return ray; }
    const std::optional<DroneHit>& lastHit() const { return hit; }

    static void describe(TypeBuilder<DroneWeapon>& t);

private:
    DroneRay ray;
    std::optional<DroneHit> hit;
    MissingReferenceWarning missing_;
};

}  // namespace vt
