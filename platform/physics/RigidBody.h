#pragma once
// A simulated body. Its colliders (on its own object and on descendants without a body of their
// own) form one shape; the simulation moves the object and the object's transform, when code
// changes it, moves the body.
//
// Motion rules, per physics step of length dt:
// - forces added since the last step act during the step: a force F on mass m changes the
//   velocity by F / m * dt; forces are in world axes and are cleared after the step;
// - damping scales the velocity that enters the step by 1 / (1 + drag * dt) (angularDrag for
//   the spin), before forces, gravity and contacts act; dragPerAxis shares drag out per world
//   axis (0 lets the body coast along that axis, 1 is the whole drag);
// - frozen axes are world axes: the body neither moves along a frozen position axis nor turns
//   about a frozen rotation axis, whatever velocity code writes;
// - a kinematic body ignores forces, gravity and contacts and follows its transform; its
//   velocity is the one its moves imply, and dynamic bodies are pushed by it.
// The body turns about its object's origin.
#include "platform/core/Vec3.h"
#include "platform/physics/ResetOnCopy.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class PhysicsActor;

class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;
    Vec3 dragPerAxis{1, 1, 1};
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    // Sweeps fast motion against static colliders so that the body cannot tunnel through them.
    bool continuousCollision = false;

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 angularVelocity);
    // A continuous force in world axes that acts during the next physics step.
    void addForce(Vec3 force);
    // The force added since the last step, in world axes.
    Vec3 pendingForce() const { return force_.value; }
    // The body's world position as the simulation has it.
    Vec3 position() const;

    static void describe(TypeBuilder<RigidBody>& t);

protected:
    void onAdded() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    friend class PhysicsSimulation;
    ResetOnCopy<PhysicsActor*> actor_;
    // Kept until the simulation has built the body.
    ResetOnCopy<Vec3> velocity_;
    ResetOnCopy<Vec3> angularVelocity_;
    ResetOnCopy<Vec3> force_;
};

}  // namespace vt
