/*
 * Limits the van's sideways speed by predicting what the coming physics step will make of it and
 * correcting the velocity beforehand. Force added to the body after this step has run is not in
 * the prediction.
 */
#include "run/SteeringGrip.h"

#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
float moveToward(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}
}  // namespace

float SteeringGrip::steeringOf(const Player& van, float axisFullScale) {
    const bool left = van.leftButton() && van.leftButton()->Pressed;
    const bool right = van.rightButton() && van.rightButton()->Pressed;
    // Both buttons held cancel out, leaving only the axis to steer.
    const float buttons = (right && !left ? 1.0f : 0.0f) - (left && !right ? 1.0f : 0.0f);
    const float axis = axisFullScale > 0 ? van.horizontalAxis() / axisFullScale : 0.0f;
    return std::clamp(buttons + axis, -1.0f, 1.0f);
}

float SteeringGrip::axisFullScale() {
    Input* input = engine().service<Input>();
    return input ? input->axisFullScale("Horizontal") : 1.0f;
}

void SteeringGrip::onStep() {
    Player* van = object().get<Player>();
    RigidBody* body = van ? van->rigidBody() : nullptr;
    if (!body) {
        missing_.warnOnce(*this, "the van", "has no Player with a rigid body on this object");
        return;
    }
    const float dt = deltaTime();
    if (!(dt > 0)) return;
    // Where the step will take the sideways speed: the body's drag, then the pending force.
    const float keep = 1 / (1 + std::max(body->drag, 0.0f) * std::max(body->dragPerAxis.x, 0.0f) * dt);
    const float gain = body->pendingForce().x / std::max(body->mass, 1e-6f) * dt;
    const Vec3 v = body->velocity();
    const float next = v.x * keep + gain;

    const float steer = steeringOf(*van, axisFullScale());
    const float brake = std::max(sideBrake, 0.0f) * dt;
    float wanted;
    // Steering along the motion, or from rest, keeps the speed up to the cap. With no steering, or
    // steering against the motion, the sideways speed is braked towards zero.
    if (steer != 0 && next * steer >= 0) {
        const float cap = std::max(maxSideSpeed, 0.0f) * std::fabs(steer);
        // Above the cap the speed falls by at most one brake step: with cap 4 and brake 0.5, 6
        // becomes 5.5 and 4.2 becomes 4.
        wanted = std::fabs(next) <= cap ? next : std::copysign(std::max(cap, std::fabs(next) - brake), next);
    } else {
        wanted = moveToward(next, 0, brake);
    }
    if (wanted == next) return;
    // Inverts the prediction so that the step itself lands on the wanted speed. With keep 0.8,
    // gain 1 and wanted 3 it sets 2.5, and 2.5 * 0.8 + 1 is 3. The clamped drag factors hold keep
    // above zero for the division.
    body->setVelocity({(wanted - gain) / keep, v.y, v.z});
}

void SteeringGrip::describe(TypeBuilder<SteeringGrip>& t) {
    t.field("maxSideSpeed", &SteeringGrip::maxSideSpeed).field("sideBrake", &SteeringGrip::sideBrake);
}

}  // namespace vt
