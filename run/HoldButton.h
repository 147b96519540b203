#pragma once
// An on-screen button that only records whether a pointer holds it; the van polls Pressed every
// physics step. Joybutton and Joybutton2 are the left and the right one.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class HoldButton : public Behaviour {
public:
    bool Pressed = false;

    void onPointerDown() override { Pressed = true; }
    void onPointerUp() override { Pressed = false; }

protected:
    HoldButton() = default;
    HoldButton(const HoldButton&) = default;

    template <class T>
    static void describeButton(TypeBuilder<T>& t) {
        t.field("Pressed", static_cast<bool T::*>(&HoldButton::Pressed));
    }
};

}  // namespace vt
