// How the van answers the player on the first level: a 100 ms tap and a one-second hold of each
// way to steer, measured as the van's sideways travel. A tap on an arrow button moves it about a
// lane from the middle; a hold from beside one barrier takes it across the road in about a second
// without slamming it into the other. The keys and the stick ramp up and push with a force, so
// they are gentler on a tap, but a hold still carries the van well over.
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace vt {
namespace {

constexpr float kFrame = 1.0f / 60;

struct SteeringRun {
    ScopedAppFolders folders;
    Engine engine;
    std::shared_ptr<Input> input = std::make_shared<Input>(engine);

    explicit SteeringRun(float startX = 0) {
        engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        engine.provide(input);
        std::vector<LoadError> errors;
        EXPECT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
        SaveSystem::SavePlayer(PlayerData(1, 0));
        EXPECT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Level1")));
        van().transform().setPosition(van().transform().position() + Vec3{startX, 0, 0});
        frames(1.0f);  // up to speed on the open road
    }
    GameObject& van() { return *engine.activeScene()->find("Player"); }
    float vanX() { return van().transform().position().x; }
    void frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.frame(kFrame);
    }
};

struct Device {
    const char* name;
    std::function<void(SteeringRun&, bool)> hold;  // down or up
    float direction;
    float shortestTap;  // metres
};

const Device kDevices[] = {
    {"left arrow button",
     [](SteeringRun& r, bool down) {
         if (down) r.input->pressWidget(r.engine.activeScene()->findOfType<Joybutton>()->object(), 1);
         else r.input->releasePointer(1);
     },
     -1, 0.7f},
    {"right arrow button",
     [](SteeringRun& r, bool down) {
         if (down) r.input->pressWidget(r.engine.activeScene()->findOfType<Joybutton2>()->object(), 1);
         else r.input->releasePointer(1);
     },
     1, 0.7f},
    {"left key", [](SteeringRun& r, bool down) { r.input->setKey("left", down); }, -1, 0.1f},
    {"right key", [](SteeringRun& r, bool down) { r.input->setKey("right", down); }, 1, 0.1f},
    {"stick left", [](SteeringRun& r, bool down) { r.input->setStick(down ? -1.0f : 0.0f, 0); }, -1, 0.3f},
};

// The van's sideways travel after holding for `seconds` and letting it settle, and the travel
// after the first second.
struct Travel {
    float afterOneSecond, settled;
};

Travel steer(const Device& d, float seconds, float startX) {
    SteeringRun run(startX);
    const float x0 = run.vanX();
    d.hold(run, true);
    run.frames(seconds);
    d.hold(run, false);
    run.frames(1.0f - seconds);
    const float atOne = (run.vanX() - x0) * d.direction;
    run.frames(2.0f);
    return {atOne, (run.vanX() - x0) * d.direction};
}

TEST(SteeringFeel, ATapNudgesTheVanAboutALaneAndAHoldCrossesTheRoadInASecond) {
    // The van's centre keeps 6 m from the road's middle at the barriers; it starts beside one.
    constexpr float kSide = 5.0f, kBarrier = 6.0f;
    for (const Device& d : kDevices) {
        const Travel tap = steer(d, 0.1f, 0), hold = steer(d, 1.0f, -kSide * d.direction);
        std::printf("%-20s tap %.2f m, hold %.2f m after 1 s, %.2f m settled\n", d.name, tap.settled,
                    hold.afterOneSecond, hold.settled);
        EXPECT_GT(tap.settled, d.shortestTap) << d.name;
        EXPECT_LT(tap.settled, 3.0f) << d.name << ": a tap, not a throw across the road";
        EXPECT_GT(hold.afterOneSecond, d.shortestTap > 0.5f ? 7.0f : 3.5f) << d.name;
        EXPECT_LT(hold.settled, kSide + kBarrier - 0.1f) << d.name << ": short of the far barrier";
    }
}

TEST(SteeringFeel, TwoFingersOnOneButtonSteerUntilTheLastLifts) {
    SteeringRun run;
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
