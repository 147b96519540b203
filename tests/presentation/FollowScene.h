#pragma once
// A tiny live scene for the camera and the followers: the van is an object named "Player" that
// the test moves by hand between frames (or removes), and frames are 0.02 s with one physics step
// each. Behaviours added before the first frame start in that frame.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {

class FollowScene {
public:
    static constexpr float kFrame = 0.02f;
    static constexpr Vec3 kVanStart{0, 0.5f, 0};

    FollowScene() : scene(engine.adoptScene(engine.newScene("follow"))) {
        van = Ref<GameObject>(object("Player", kVanStart));
    }

    GameObject& object(const std::string& name, Vec3 position, const std::string& tag = "") {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(position);
        o.setTag(tag);
        return o;
    }

    void frames(int count = 1, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }

    void moveVan(Vec3 position) { van->transform().setPosition(position); }
    // Removed at the end of the next frame, as a destruction during a hook would be.
    void destroyVan() { van->destroy(); }

    Engine engine;
    Scene& scene;
    Ref<GameObject> van;
};

inline void expectSameRotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    EXPECT_LT(Quat::angle(actual, expected), degrees);
}

}  // namespace vt
