#pragma once
// A tiny live scene on real physics for the combat tests, driven by frames of 0.02 s (one physics
// step each): fresh app folders for the progress file, a floating van ("Player", tagged "Van",
// with the effects and gun sound its red-flag pulse uses), static and floating boxes, trigger
// volumes, quiet particle effects and destructible trees with a debris template.
#include "combat/Tree2.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Player.h"
#include "support/ExpectNear.h"
#include "zombies/ZombieDeath.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vt {

// Runs a test's check in every frame hook: after the frame's physics step and its events, before
// the objects destroyed during the frame are removed.
class FrameCheck : public Behaviour {
public:
    std::function<void()> check;
    void onFrame() override {
        if (check) check();
    }
};

class CombatScene {
public:
    static constexpr float kStep = 0.02f;
    static constexpr const char* kVanTag = "Van";

    CombatScene() : scene(engine.adoptScene(engine.newScene("combat"))) {}

    GameObject& point(const std::string& name, Vec3 position, GameObject* parent = nullptr,
                      Quat rotation = Quat::identity()) {
        GameObject& o = scene.createObject(name, parent);
        if (parent) {
            o.transform().setLocalPosition(position);
            o.transform().setLocalRotation(rotation);
        } else {
            o.transform().setPositionAndRotation(position, rotation);
        }
        return o;
    }
    BoxCollider& box(GameObject& o, Vec3 size, bool trigger = false) {
        BoxCollider& c = o.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    RigidBody& floating(GameObject& o, float mass = 1) {
        RigidBody& b = o.add<RigidBody>();
        b.mass = mass;
        b.useGravity = false;
        b.drag = 0;
        b.angularDrag = 0;
        return b;
    }
    GameObject& solid(const std::string& name, const std::string& tag, Vec3 position, Vec3 size = {1, 1, 1}) {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position);
        o.setTag(tag);
        box(o, size);
        return o;
    }
    GameObject& volume(const std::string& name, Vec3 position, Vec3 size, const std::string& tag = "") {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position);
        o.setTag(tag);
        box(o, size, true);
        return o;
    }
    ParticleEffect& effect(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = point(name, {}, parent);
        ParticleEffect& fx = o.add<ParticleEffect>();
        fx.playOnAwake = false;
        return fx;
    }

    // The van: a heavy floating box, so that its own drive barely moves it during a test.
    Player& van(Vec3 position = {}, float mass = 100) {
        Scene::BuildScope scope(scene);
        GameObject& o = point("Player", position);
        o.setTag(kVanTag);
        floating(o, mass);
        box(o, {1, 1, 2});
        Player& p = o.add<Player>();
        p.RedPulse = Ref<ParticleEffect>(&effect("RedPulse", &o));
        gunSound = &point("GunSound", {});
        gunSound->setActive(false);
        p.gunSoundfx = Ref<GameObject>(gunSound);
        van_ = Ref<Player>(&p);
        return p;
    }
    Player* vanPlayer() const { return van_.get(); }

    // A debris template: a root that counts its copies by name.
    std::shared_ptr<ObjectTemplate> debris() {
        if (!debris_) debris_ = engine.createTemplate("Debris");
        return debris_;
    }
    Tree2& tree(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, float health = 2) {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position);
        o.setTag("Tree");
        box(o, size);
        Tree2& t = o.add<Tree2>();
        t.health = health;
        t.TreeExplo = TemplateRef(debris());
        return t;
    }
    // A zombie's health on a static box, with the animator its health sets.
    ZombieDeath& zombie(const std::string& name, Vec3 position) {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position);
        box(o, {1, 2, 1});
        o.add<Animator>().controller.addBool("Z_attacks");
        return o.add<ZombieDeath>();
    }

    FrameCheck& frameCheck(std::function<void()> check) {
        FrameCheck& c = point("Check", {}).add<FrameCheck>();
        c.check = std::move(check);
        return c;
    }

    int count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : scene.allObjects())
            if (o->name() == name) ++n;
        return n;
    }
    bool exists(const std::string& name) const { return scene.find(name) != nullptr; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }

    ScopedAppFolders folders;
    Engine engine;
    Scene& scene;
    GameObject* gunSound = nullptr;

private:
    Ref<Player> van_;
    std::shared_ptr<ObjectTemplate> debris_;
};

}  // namespace vt
