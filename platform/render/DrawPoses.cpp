/*
 * Smooths drawing between physics steps from the poses an object had at the last two.
 * `afterStepHooks` counts each step and, while poses are kept, records the objects that carry a
 * mesh or camera; `poseAt` later blends the pair by the remainder of a step. An object without a
 * current record is drawn at its actual transform.
 */
#include "platform/render/DrawPoses.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace vt {

namespace {

// After the physics world (order 0) has written its bodies' poses for the step.
const bool drawPosesRegistered =
    registerSceneSystem(50, [](Scene& scene) { return std::make_unique<DrawPoses>(scene); });

DrawPose actual(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

// From a towards b by t, where t may run past 1 (carrying the motion on).
DrawPose blend(const DrawPose& a, const DrawPose& b, float t) {
    const float d = a.rotation.x * b.rotation.x + a.rotation.y * b.rotation.y + a.rotation.z * b.rotation.z +
                    a.rotation.w * b.rotation.w;
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend turn
    // the short way.
    const float s = d < 0 ? -1.0f : 1.0f;
    const Quat q{
        a.rotation.x + (s * b.rotation.x - a.rotation.x) * t, a.rotation.y + (s * b.rotation.y - a.rotation.y) * t,
        a.rotation.z + (s * b.rotation.z - a.rotation.z) * t, a.rotation.w + (s * b.rotation.w - a.rotation.w) * t};
    return {a.position + (b.position - a.position) * t, q.normalized()};
}

bool movedBySimulation(const GameObject& o) {
    const RigidBody* body = o.getInParent<RigidBody>();
    return body && !body->isKinematic;
}

}  // namespace

DrawPoses* DrawPoses::of(const Scene& scene) { return scene.system<DrawPoses>(); }

void DrawPoses::record(const GameObject& o) {
    const std::uint64_t stamp = o.transform().changeStamp();
    auto [it, added] = entries_.try_emplace(&o);
    Entry& e = it->second;
    // An entry that is new, or was not last recorded in the preceding step, starts with equal
    // poses, so nothing blends from a stale place.
    if (added || e.seenAtStep + 1 != step_) {
        e.previous = e.current = actual(o);
        e.followsSteps = !movedBySimulation(o);
    } else if (stamp != e.stamp) {
        e.previous = e.current;
        e.current = actual(o);
    } else {
        e.previous = e.current;  // still: nothing to blend
    }
    e.stamp = stamp;
    e.seenAtStep = step_;
}

void DrawPoses::afterStepHooks(float) {
    // Counted even when nothing is recorded, so that a gap shows up in `seenAtStep`.
    ++step_;
    if (!kept_) return;
    for (const Mesh* mesh : scene_.findAllOfType<Mesh>()) record(mesh->object());
    for (const Camera* camera : scene_.findAllOfType<Camera>()) record(camera->object());
}

void DrawPoses::beforeRemoval() {
    // Keys are raw pointers, so entries of dying objects go before removal. At step 7, one last
    // seen at 5 goes and one seen at 6 stays.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->first->pendingDestroy() || it->second.seenAtStep + 1 < step_ ? entries_.erase(it) : std::next(it);
}

DrawPose DrawPoses::poseAt(const GameObject& o, float remainder) const {
    keep();
    auto it = entries_.find(&o);
    if (it == entries_.end()) return actual(o);
    const Entry& e = it->second;
    // A changed stamp means the object moved after the step was recorded; it is shown there at
    // once.
    if (e.seenAtStep != step_ || o.transform().changeStamp() != e.stamp) return actual(o);
    // Moving from 0 to 4 with a remainder of 0.25, this carries on to 5, while the blend below
    // gives 1, within the recorded motion.
    if (e.followsSteps) return blend(e.previous, e.current, 1 + remainder);
    return blend(e.previous, e.current, remainder);
}

DrawPose DrawPoses::pose(const GameObject& o) const { return poseAt(o, scene_.stepRemainder()); }

}  // namespace vt
