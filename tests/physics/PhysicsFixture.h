#pragma once
// A live scene with its physics world, built in code and driven by 0.02 s frames (one physics
// step each), and a behaviour that records the events it receives.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vt {

// Every event as "enter A", "stay A", "exit A" or "contact A", with A the other collider's
// object name; an optional hook runs inside the handler.
class EventRecorder : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collider*> others;
    std::function<void(const std::string& kind, Collider& other)> hook;

    void onTriggerEnter(Collider& c) override { record("enter", c); }
    void onTriggerStay(Collider& c) override { record("stay", c); }
    void onTriggerExit(Collider& c) override { record("exit", c); }
    void onContactBegin(Collider& c) override { record("contact", c); }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        others.clear();
        return out;
    }

private:
    void record(const char* kind, Collider& other) {
        events.push_back(std::string(kind) + " " + other.object().name());
        others.push_back(&other);
        if (hook) hook(kind, other);
    }
};

using Events = std::vector<std::string>;

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() : scene(engine.adoptScene(engine.newScene("physics"))), world(*PhysicsWorld::of(scene)) {}

    GameObject& object(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent);
        if (parent) o.transform().setLocalPosition(position);
        else o.transform().setPosition(position);
        return o;
    }
    // A rigid body with gravity off, so that only what a test does moves it.
    RigidBody& floatingBody(GameObject& o) {
        RigidBody& b = o.add<RigidBody>();
        b.useGravity = false;
        b.angularDrag = 0;
        return b;
    }
    BoxCollider& box(GameObject& o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        BoxCollider& c = o.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    EventRecorder& recorder(GameObject& o) { return o.add<EventRecorder>(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }

    Engine engine;
    Scene& scene;
    PhysicsWorld& world;
};

}  // namespace vt
