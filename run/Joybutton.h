#pragma once
// The on-screen button that steers the van left (towards -x). It only records whether a pointer holds it;
// the van polls Pressed every physics step.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class Joybutton : public Behaviour {
public:
    bool Pressed = false;

    void onPointerDown() override { Pressed = true; }
    void onPointerUp() override { Pressed = false; }

    static void describe(TypeBuilder<Joybutton>& t);
};

}  // namespace vt
