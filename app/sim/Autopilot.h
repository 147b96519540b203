#pragma once
// A player for the headless runner. Every tenth of a second it looks at the road ahead of the van
// as a player sees it - the objects within a view distance, by their tags, positions and sizes,
// and the road's edges under the van - and picks the lane worth being in; every frame it holds or
// lets go of the two steering buttons through the input service, one pointer for each, as a
// thumb would, to bring the van into that lane.
//
// What it knows beforehand is what a player learns from the level's looks: which kinds of
// objects are pickups and which kill. It reads those kinds from the van's own tag fields (the
// level's legend) and treats the zombies ("Zombie1".."Zombie4") as things to stay clear of. It
// never reads the van's health, counts or timers, and never touches the van other than through
// the buttons.
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class Engine;
class GameObject;
class Scene;

struct AutopilotSettings {
    float viewDistance = 60;     // how far ahead it looks
    float laneStep = 0.25f;      // spacing of the lanes it weighs
    float stageLength = 2;       // length of the stretches of road it plans over
    float plannedSideSpeed = 3;  // the sideways speed its plans count on
    float sideCost = 2;          // price of moving one unit sideways, against a flag's 100
    float aimTime = 0.3f;        // it steers for where its plan has the van this long ahead
    float clearance = 0.3f;      // wanted gap between the van's side and an obstacle
    float steerGain = 4;         // wanted sideways speed per unit of lane error
    float maxSideSpeed = 10;     // the fastest it wants to move sideways
    float deadband = 0.75f;      // half of one push: closer than this to the wanted speed, no push
    float planInterval = 0.1f;   // seconds of game time between two looks at the road and plans
    int leftPointer = 41;        // pointer ids of its two thumbs
    int rightPointer = 42;
};

class Autopilot {
public:
    explicit Autopilot(AutopilotSettings settings = {});

    // Looks at the active scene and presses or releases the steering buttons; call it once before
    // each engine frame. Once the van is gone it lets go of both buttons and waits for a van.
    void drive(Engine& engine);

    // The lane (world x) it is steering for; the van's x when it has none.
    float targetLane() const { return target_; }
    bool holdingLeft() const { return leftDown_; }
    bool holdingRight() const { return rightDown_; }
    std::uint64_t pushFrames() const { return pushFrames_; }

    // What it makes of one thing ahead.
    struct Sighting {
        enum class Kind { Deadly, Blocking, Yellow, Blue, Red, Booster };
        Kind kind;
        float minX, maxX;  // world extent across the road
        float minZ, maxZ;  // and along it
    };

private:
    struct Legend {
        std::vector<std::string> deadly;
        std::string yellow, blue, red, booster;
    };

    void meetScene(Scene& scene, GameObject& van);
    void look(Scene& scene, Vec3 vanPosition, float vanTop);
    void findRoad(Scene& scene, Vec3 vanPosition);
    float chooseLane(Vec3 van, float speed) const;
    void releaseAll(Engine& engine);
    void hold(Engine& engine, GameObject* button, int pointer, bool& down, bool want);

    AutopilotSettings settings_;
    const Scene* scene_ = nullptr;
    std::uint64_t vanId_ = 0;
    Legend legend_;
    std::vector<Sighting> seen_;
    // The lane search's tables, kept from frame to frame so that a search allocates nothing.
    struct LaneTables {
        std::vector<float> lanes, cell, best, next, moveCost;
        std::vector<int> choice;
    };
    mutable LaneTables tables_;
    float roadMin_ = -1e9f, roadMax_ = 1e9f;
    float vanHalfWidth_ = 0.5f, vanHalfLength_ = 1, vanTopAbove_ = 0.5f;
    bool haveLast_ = false;
    Vec3 lastPosition_;
    Vec3 velocity_;
    std::uint64_t lastSteps_ = 0, firstSteps_ = 0;
    bool planned_ = false;
    std::uint64_t planSteps_ = 0;  // the step count at the last plan
    double lastTime_ = 0;
    float target_ = 0;
    Ref<GameObject> leftButton_, rightButton_;
    bool leftDown_ = false, rightDown_ = false;
    std::uint64_t pushFrames_ = 0;
};

}  // namespace vt
