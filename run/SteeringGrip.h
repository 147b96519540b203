#pragma once
// The van's grip on the road sideways. The van is pushed sideways by the steering buttons (and the
// keys and stick through the "Horizontal" axis); without grip it would slide on after the player
// lets go. Each physics step, after the van's own step, this holds the sideways speed to at most
// maxSideSpeed (less for a stick pushed part of the way) and, while the player does not steer the
// way the van slides, brakes that slide by sideBrake to a stop. It sits on the van's object, after
// the Player behaviour, and works on the velocity the step is about to take (the pending force and
// the body's drag counted), so the van ends each step within its limits.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Player;

class SteeringGrip : public Behaviour {
public:
    float maxSideSpeed = 5.5f;  // metres per second, steering all the way
    float sideBrake = 90;       // metres per second per second, once the player lets go

    void onStep() override;

    // How the player steers this step: -1 (all the way left) to 1; 0 when not steering, or when
    // both buttons are held.
    static float steeringOf(const Player& van, float axisFullScale);

    static void describe(TypeBuilder<SteeringGrip>& t);

private:
    float axisFullScale();
    MissingReferenceWarning missing_;
};

}  // namespace vt
