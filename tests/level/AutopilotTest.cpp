// The autopilot on tiny roads: it steers round what kills, goes for flags, keeps to the road,
// and works the steering buttons as one thumb each.
#include "app/sim/Autopilot.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vt {
namespace {

// A straight road 10 wide along +z with side walls, the van at the origin and the finish at 60.
// `extra` adds objects to the road.
std::string road(const std::string& extra) {
    // The extra text lands straight after the last object of the array, so it must be empty or
    // begin with a comma. The walls are 0.6 wide and centred at 5.3 either side, which puts their
    // inner faces at x -5 and 5. The road's top is at y 0, where the van's box, 1 high and centred
    // at 0.5, just rests.
    return R"({
  "scene": "TinyRoad",
  "templates": {
    "Wreck": {"name": "Wreck", "tag": "RagVan"},
    "Winner": {"name": "Winner"},
    "Flag": {"name": "Flag", "tag": "YellowFlag", "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1.2, 2, 1.2]}]},
    "Rock": {"name": "Rock", "tag": "Rock", "components": [{"type": "BoxCollider", "center": [0, 0.75, 0], "size": [1.5, 1.5, 1.5]}]}
  },
  "objects": [
    {"name": "Road", "position": [0, -0.5, 40], "components": [{"type": "BoxCollider", "size": [10, 1, 140], "friction": 0}]},
    {"name": "LeftWall", "position": [-5.3, 0.6, 40], "components": [{"type": "BoxCollider", "size": [0.6, 1.2, 140], "friction": 0}]},
    {"name": "RightWall", "position": [5.3, 0.6, 40], "components": [{"type": "BoxCollider", "size": [0.6, 1.2, 140], "friction": 0}]},
    {"name": "Player", "tag": "Van", "position": [0, 0.5, 0], "components": [
      {"type": "RigidBody", "mass": 1.2, "drag": 1, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
      {"type": "BoxCollider", "size": [1, 1, 2], "friction": 0},
      {"type": "Player", "strTag": "Rock", "strTag5": "Finish", "YellowFlag": "YellowFlag", "ragPlayer": {"template": "Wreck"},
       "ragPlayerW": {"template": "Winner"}, "bDestroySelf": true}
    ]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "LeftButton", "components": [{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]}, {"type": "Joybutton"}]},
      {"name": "RightButton", "components": [{"type": "Widget", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [200, 200]}, {"type": "Joybutton2"}]}
    ]},
    {"name": "Finish", "tag": "Finish", "position": [0, 2, 60], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]}]})" +
           extra + "\n  ]\n}";
}

// Makes one entry for road(), with its own leading comma so that several can be joined with +. The
// template must be one that road() defines, and the name is what a test later looks the object up
// by.
std::string place(const std::string& tpl, const std::string& name, float x, float z) {
    return ",\n    {\"use\": \"" + tpl + "\", \"name\": \"" + name + "\", \"position\": [" + std::to_string(x) +
           ", 0, " + std::to_string(z) + "]}";
}

// What a run showed. The scene belongs to the engine and is only pointed to here, so that tests
// can look for objects left on the road; it stays null if the road did not load.
struct Drive {
    bool finished = false;
    bool died = false;
    bool bothHeld = false;      // both buttons down at once, at any frame
    bool heldAfterEnd = false;  // a button still down after the van was gone
    std::uint64_t pushFrames = 0;
    Scene* scene = nullptr;
};

class TinyRoad : public ::testing::Test {
protected:
    // Preferences and input are provided, and a player saved, before a test loads its road.
    TinyRoad() {
        engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        input = &engine.provide(std::make_shared<Input>(engine));
        SaveSystem::SavePlayer(PlayerData(1, 0));
    }

    // Loads a road and plays it for the given time, 12 s being about 600 frames of 0.02 s. The run
    // does not stop when the van finishes or dies, so the frames after that show whether the
    // buttons are let go. Any load error fails the test, even if a scene still came out.
    Drive drive(const std::string& extra, bool autopilot = true, float seconds = 12) {
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine).loadSceneText(road(extra), "TinyRoad.json", -1, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        Drive d;
        if (!scene) return d;
        d.scene = &engine.adoptScene(std::move(scene));
        AutopilotSettings settings;
        Autopilot pilot(settings);
        for (int f = 0; f * 0.02f < seconds; ++f) {
            // Looked up before the pilot acts: on the first frame without a van the pilot gets one
            // call to lift its thumbs, and a button still down after it counts as held too long.
            const bool vanThere = d.scene->find("Player") != nullptr;
            // The pilot presses before the frame runs, so the van feels the press in that same
            // frame, and the checks below see the buttons as the frame will.
            if (autopilot) pilot.drive(engine);
            if (input->isPointerDown(settings.leftPointer) && input->isPointerDown(settings.rightPointer))
                d.bothHeld = true;
            if (!vanThere &&
                (input->isPointerDown(settings.leftPointer) || input->isPointerDown(settings.rightPointer)))
                d.heldAfterEnd = true;
            engine.frame(0.02f);
        }
        // The outcome is read from what the van leaves behind: the Wreck template carries the
        // RagVan tag, and the Winner template is found by name.
        d.died = d.scene->findWithTag("RagVan") != nullptr;
        d.finished = d.scene->find("Winner") != nullptr;
        d.pushFrames = pilot.pushFrames();
        return d;
    }

    // Declared before the engine, so it is set up first and outlasts the engine and all it holds.
    ScopedAppFolders folders;
    Engine engine;
    Input* input = nullptr;
};

TEST_F(TinyRoad, AStraightRoadIsDrivenWithoutTouchingTheButtons) {
    const Drive d = drive("");
    EXPECT_TRUE(d.finished);
    EXPECT_EQ(d.pushFrames, 0u);
}

TEST_F(TinyRoad, ARockInTheLaneKillsTheVanThatDoesNotSteerAndIsPassedWithTheAutopilot) {
    const std::string rock = place("Rock", "Rock1", 0, 25);
    // The run without the pilot proves that the rock really is in the way; without it, the second
    // run could pass on a harmless rock.
    EXPECT_TRUE(drive(rock, false).died);
    const Drive d = drive(rock);
    EXPECT_TRUE(d.finished);
    EXPECT_FALSE(d.bothHeld);
    EXPECT_FALSE(d.heldAfterEnd);
}

struct RoadCase {
    const char* name;
    std::string objects;
    // Flags that must be gone by the end. One left off the list is not checked either way, as with
    // the flag beyond the wall.
    std::vector<const char*> flagsTaken;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class Roads : public TinyRoad, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(Roads, TheVanFinishesWithTheFlagsWorthTaking) {
    const RoadCase& c = GetParam();
    const Drive d = drive(c.objects);
    EXPECT_TRUE(d.finished);
    EXPECT_FALSE(d.bothHeld);
    EXPECT_FALSE(d.heldAfterEnd);
    // A taken flag leaves the scene, so finding it by name means the van missed it.
    for (const char* flag : c.flagsTaken) EXPECT_EQ(d.scene->find(flag), nullptr) << flag << " was not taken";
}

// In the gap case the rocks are 1.5 wide and 1.5 apart, so they form one block from x -4.55 to
// 1.45. The 0.45 left beside the left wall is too narrow for the van, which is 1 wide, so it must
// pass with its centre between 1.95 and 4.5. Case names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Autopilot, Roads,
    ::testing::Values(
        RoadCase{"AFlagToTheSide", place("Flag", "Flag1", 3, 25), {"Flag1"}},
        // The flag first, then out of the rock's way.
        RoadCase{"AFlagInFrontOfARock", place("Flag", "Flag1", 0, 15) + place("Rock", "Rock1", 0, 30), {"Flag1"}},
        // Flags left and right in turn, each reachable from the one before.
        RoadCase{"AZigZagOfFlags",
                 place("Flag", "Flag1", -2, 12) + place("Flag", "Flag2", 2, 28) + place("Flag", "Flag3", -2, 44),
                 {"Flag1", "Flag2", "Flag3"}},
        // Rocks across the road but for one gap at the far side.
        RoadCase{"AGapAtTheFarSide",
                 place("Rock", "Rock1", -3.8f, 30) + place("Rock", "Rock2", -2.3f, 30) +
                     place("Rock", "Rock3", -0.8f, 30) + place("Rock", "Rock4", 0.7f, 30),
                 {}},
        // A flag beyond the wall is not worth driving into the wall for; the van stays on the road.
        RoadCase{"AFlagBeyondTheWall", place("Flag", "Flag1", 8, 25) + place("Rock", "Rock1", 4, 35), {}}),
    [](const ::testing::TestParamInfo<RoadCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vt
