#pragma once
// The poses drawing uses, between physics steps. Steps run at a fixed rate and frames at any
// rate, so a frame usually falls between two steps: drawing each object at the pose of the last
// step shows stalls and jumps. This system keeps every drawn object's (mesh, camera) world pose
// at the last two steps and gives drawing the pose at the frame's point between them, by the
// scene's step remainder:
//  - moved by the simulation (under a dynamic rigid body): interpolated from the step before
//    the last to the last, so it trails the simulation by up to one step, smoothly;
//  - moved by behaviours in their step hooks (followers, the camera): those moves answer the
//    world as it was before the step's simulation, a step late, so the same remainder carries
//    them on from the last step by their last step's motion; they then keep pace with what they
//    follow instead of trailing it by a step;
//  - moved since the last step (in frame hooks, routines) or not seen at the last step: drawn
//    where it is.
// Game logic never sees these poses: transforms keep the real ones. Poses are kept from the first
// time drawing asks for one (or keep() is called), so a scene nobody draws pays nothing.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneSystem.h"

#include <cstdint>
#include <unordered_map>

namespace vt {

class GameObject;
class Scene;

struct DrawPose {
    Vec3 position;
    Quat rotation;
};

class DrawPoses : public SceneSystem {
public:
    explicit DrawPoses(Scene& scene) : scene_(scene) {}

    // The system of a scene; every scene of a program that draws has one.
    static DrawPoses* of(const Scene& scene);

    // Where to draw the object in this frame.
    DrawPose pose(const GameObject& object) const;
    // What pose() gives for the object at a remainder between 0 (the step before the last) and
    // 1 (the last step); for tests and tools.
    DrawPose poseAt(const GameObject& object, float remainder) const;

    // Keeps poses from the next step on.
    void keep() const { kept_ = true; }
    // Whether poses are kept: something draws the scene (or asked for them). Work that only
    // changes what is drawn can wait for it.
    bool keeping() const { return kept_; }

    void afterStepHooks(float step) override;
    void beforeRemoval() override;

    std::size_t tracked() const { return entries_.size(); }

private:
    struct Entry {
        DrawPose previous, current;
        std::uint64_t stamp = 0;       // the transform's change stamp at the last step
        std::uint64_t seenAtStep = 0;  // the step that last recorded it
        bool followsSteps = false;     // moved by step hooks rather than the simulation
    };
    void record(const GameObject& object);

    Scene& scene_;
    std::unordered_map<const GameObject*, Entry> entries_;
    std::uint64_t step_ = 0;
    mutable bool kept_ = false;
};

}  // namespace vt
