#pragma once
// A tiny live scene on real physics for the zombies' tests: floating bodies (gravity off, no
// drag), plain target objects and trigger volumes, driven by frames of any length.
#include "platform/core/Vec3.h"
#include "platform/fx/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vt {

class ZombieScene {
public:
    static constexpr float kStep = 0.02f;

    ZombieScene() : scene(engine.adoptScene(engine.newScene("zombies"))) {}

    // An object without components.
    GameObject& point(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent);
        if (parent) o.transform().setLocalPosition(position);
        else o.transform().setPosition(position);
        return o;
    }
    // A zombie-sized capsule on a floating rigid body; only what the behaviours do moves it.
    GameObject& floatingBody(const std::string& name, Vec3 position, const std::string& tag = "") {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position);
        o.setTag(tag);
        RigidBody& b = o.add<RigidBody>();
        b.useGravity = false;
        b.drag = 0;
        b.angularDrag = 0;
        o.add<CapsuleCollider>();
        return o;
    }
    // A box volume that reports overlaps; static unless a parent with a body carries it.
    GameObject& volume(const std::string& name, Vec3 position, Vec3 size, GameObject* parent = nullptr) {
        Scene::BuildScope scope(scene);
        GameObject& o = point(name, position, parent);
        BoxCollider& box = o.add<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }

    // A floating zombie with an animator that knows the three zombie parameters.
    GameObject& zombie(const std::string& name, const std::string& tag, Vec3 position) {
        Scene::BuildScope scope(scene);
        GameObject& o = floatingBody(name, position, tag);
        addZombieAnimator(o);
        return o;
    }
    static Animator& addZombieAnimator(GameObject& o) {
        Animator& a = o.add<Animator>();
        a.controller.addBool("Z_walking").addBool("Z_running").addBool("Z_attacks");
        return a;
    }

    void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    // Frames of `dt` that add up to `seconds`.
    void runFor(float seconds, float dt) { frames(static_cast<int>(std::lround(seconds / dt)), dt); }

    Engine engine;
    Scene& scene;
};

inline bool param(const GameObject& o, const char* name) { return o.get<Animator>()->getBool(name); }

}  // namespace vt
