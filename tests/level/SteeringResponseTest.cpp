// How quickly the van answers each way to steer on the first level, measured as a player feels it
// at 60 frames a second: how many frames after a press its sideways speed is half of what a long
// hold reaches, how soon it stands after a release, and how much of a tap's move comes after the
// finger lifts. The three ways (the on-screen arrows, the keys, the stick) answer alike.
#include "app/game/GameSetup.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace vt {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Road {
    ScopedAppFolders folders;
    Engine engine;
    std::shared_ptr<Input> input = std::make_shared<Input>(engine);

    explicit Road(float startX = 0) {
        engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        engine.provide(input);
        std::vector<LoadError> errors;
        EXPECT_TRUE(loadContent(engine, VANTREK_CONTENT, errors));
        SaveSystem::SavePlayer(PlayerData(1, 0));
        EXPECT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Level1")));
        // The start countdown holds the van; then it runs a second down the open road.
        for (int i = 0; i < 300 && !driving(); ++i) engine.frame(kFrame);
        van().transform().setPosition(van().transform().position() + Vec3{startX, 0, 0});
        frames(1.0f);
    }
    GameObject& van() { return *engine.activeScene()->find("Player"); }
    bool driving() { return van().get<RigidBody>()->velocity().z > 5; }
    float x() { return van().transform().position().x; }
    float sideSpeed() { return van().get<RigidBody>()->velocity().x; }
    void frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.frame(kFrame);
    }
};

struct Device {
    const char* name;
    std::function<void(Road&, bool)> hold;  // down or up, to the right
};

const Device kDevices[] = {
    {"arrow button",
     [](Road& r, bool down) {
         if (down) r.input->pressWidget(r.engine.activeScene()->findOfType<Joybutton2>()->object(), 1);
         else r.input->releasePointer(1);
     }},
    {"key", [](Road& r, bool down) { r.input->setKey("right", down); }},
    {"stick", [](Road& r, bool down) { r.input->setStick(down ? 1.0f : 0.0f, 0); }},
};

struct Response {
    int framesToHalf = -1;   // after the press, until the sideways speed is half the full one
    float fullSpeed = 0;     // the most a 0.75 s hold reaches
    int framesToStand = -1;  // after the release of that hold, until below a twentieth of it
    float tapAtRelease = 0;  // a quarter-second tap: travel when the finger lifts
    float tapSettled = 0;    // and once the van stands
    float shortTap = 0;      // a tenth of a second: travel once the van stands
};

Response measure(const Device& d) {
    Response out;
    {
        Road road(-5);        // beside the left barrier, with the road to cross
        road.frames(0.005f);  // the press lands between two physics steps
        d.hold(road, true);
        float speeds[45];
        for (float& s : speeds) {
            road.engine.frame(kFrame);
            s = road.sideSpeed();
            out.fullSpeed = std::max(out.fullSpeed, s);
        }
        for (int i = 0; i < 45 && out.framesToHalf < 0; ++i)
            if (speeds[i] >= out.fullSpeed / 2) out.framesToHalf = i + 1;
        d.hold(road, false);
        for (int i = 0; i < 120 && out.framesToStand < 0; ++i) {
            road.engine.frame(kFrame);
            if (std::fabs(road.sideSpeed()) < out.fullSpeed / 20) out.framesToStand = i + 1;
        }
    }
    for (float tap : {0.25f, 0.1f}) {
        Road road;
        const float x0 = road.x();
        d.hold(road, true);
        road.frames(tap);
        d.hold(road, false);
        const float atRelease = road.x() - x0;
        road.frames(1.5f);
        if (tap > 0.2f) {
            out.tapAtRelease = atRelease;
            out.tapSettled = road.x() - x0;
        } else {
            out.shortTap = road.x() - x0;
        }
    }
    return out;
}

TEST(SteeringResponse, EveryWayToSteerAnswersAtOnceAndStopsWhenLetGo) {
    std::printf("%-13s %9s %8s %9s %17s %10s\n", "device", "full m/s", "to half", "to stand", "0.25 s tap (m)",
                "0.1 s tap");
    for (const Device& d : kDevices) {
        const Response r = measure(d);
        const float after = (r.tapSettled - r.tapAtRelease) / r.tapSettled;
        std::printf("%-13s %9.2f %6d fr %6d fr   %.2f -> %.2f (%2.0f%%) %8.2f m\n", d.name, r.fullSpeed, r.framesToHalf,
                    r.framesToStand, r.tapAtRelease, r.tapSettled, after * 100, r.shortTap);
        EXPECT_GT(r.fullSpeed, 4.5f) << d.name << ": fast enough to dodge";
        EXPECT_LE(r.framesToHalf, 3) << d.name;
        EXPECT_LE(r.framesToStand * kFrame, 0.15f) << d.name;
        EXPECT_LE(after, 0.2f) << d.name << ": at most a fifth of a tap's move after the release";
        EXPECT_NEAR(r.tapSettled, 1.2f, 0.25f) << d.name << ": a quarter-second tap moves about a lane's half";
    }
}

TEST(SteeringResponse, AStickPushedHalfWayGoesHalfAsFastAndBothButtonsHeldStopTheSlide) {
    Road road(-5);
    road.input->setStick(0.5f, 0);
    road.frames(0.75f);
    EXPECT_NEAR(road.sideSpeed(), 5.5f / 2, 0.3f);
    road.input->setStick(0, 0);
    road.input->pressWidget(road.engine.activeScene()->findOfType<Joybutton2>()->object(), 1);
    road.frames(0.5f);
    road.input->pressWidget(road.engine.activeScene()->findOfType<Joybutton>()->object(), 2);
    road.frames(0.15f);
    EXPECT_NEAR(road.sideSpeed(), 0, 0.05f) << "both held push neither way";
}

TEST(SteeringResponse, TwoFingersOnOneButtonSteerUntilTheLastLifts) {
    Road run;
    GameObject& left = run.engine.activeScene()->findOfType<Joybutton>()->object();
    run.input->pressWidget(left, 1);
    run.input->pressWidget(left, 2);
    run.frames(0.2f);
    run.input->releasePointer(1);
    run.frames(0.1f);
    EXPECT_TRUE(left.get<Joybutton>()->Pressed) << "the second finger still holds it";
    const float vx = run.van().get<RigidBody>()->velocity().x;
    EXPECT_LT(vx, -1.0f) << "still pushed left";
    run.input->releasePointer(2);
    EXPECT_FALSE(left.get<Joybutton>()->Pressed);
}

}  // namespace
}  // namespace vt
