#include "combat/GunScript.h"

#include "combat/Tree2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/Player.h"

namespace vt {

const GunScript::Muzzle (&GunScript::muzzles())[GunScript::kMuzzles] {
    static const Muzzle list[kMuzzles] = {
        {"machineGun", &GunScript::machineGun},     {"machineGun2", &GunScript::machineGun2},
        {"machineGun3", &GunScript::machineGun3},   {"machineGun4", &GunScript::machineGun4},
        {"machineGun5", &GunScript::machineGun5},   {"machineGun6", &GunScript::machineGun6},
        {"machineGun7", &GunScript::machineGun7},   {"machineGun8", &GunScript::machineGun8},
        {"machineGun9", &GunScript::machineGun9},   {"machineGun10", &GunScript::machineGun10},
        {"machineGun11", &GunScript::machineGun11}, {"machineGun12", &GunScript::machineGun12},
        {"machineGun13", &GunScript::machineGun13}, {"machineGun14", &GunScript::machineGun14},
        {"machineGun15", &GunScript::machineGun15}, {"machineGun16", &GunScript::machineGun16},
    };
    return list;
}

void GunScript::onTriggerStay(Collider& other) {
    if (tagMatches(other, Player)) Shoot();
}

void GunScript::Shoot() {
    PhysicsWorld* world = PhysicsWorld::of(scene());
    if (!world) return;
    const Vec3 push = transform().forward() * kPush;
    for (const Muzzle& m : muzzles()) {
        const Ref<GameObject>& muzzle = this->*m.field;
        if (!muzzle) {
            missing_.warnOnce(*this, m.name);
            continue;
        }
        auto hit = world->raycast(muzzle->transform().position(), muzzle->transform().forward(), range);
        if (!hit) continue;
        // Three independent effects, in this order.
        if (auto* van = hit->object->get<::vt::Player>()) van->TakeDamage(damage);
        if (hit->rigidBody) hit->rigidBody->addForce(push);
        if (auto* tree = hit->object->get<Tree2>()) tree->GetDamage(damage);
    }
}

void GunScript::describe(TypeBuilder<GunScript>& t) {
    t.field("damage", &GunScript::damage).field("range", &GunScript::range);
    for (const Muzzle& m : muzzles()) t.field(m.name, m.field);
    t.field("Player", &GunScript::Player);
}
VT_REGISTER_TYPE(GunScript);

}  // namespace vt
