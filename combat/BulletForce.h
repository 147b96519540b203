#pragma once
// A projectile: pushed forward once when it starts, it removes any object it touches whose tag
// equals `tree`, and removes itself `TimeOut` seconds of frame time after it started.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Collider;

class BulletForce : public Behaviour {
public:
    static constexpr float kLaunchForce = 15000;

private:
    bool TimerStart = false;
    float _timer = 0;

public:
    float TimeOut = 10;
    std::string tree;  // tag of the objects it removes on contact

    void onStart() override;
    void onFrame() override;
    void onContactBegin(Collider& other) override;

    float timeLeft() const { return _timer; }

    static void describe(TypeBuilder<BulletForce>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
