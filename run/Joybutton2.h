#pragma once
// The on-screen button that steers the van right (towards +x).
#include "run/HoldButton.h"

namespace vt {

class Joybutton2 : public HoldButton {
public:
    static void describe(TypeBuilder<Joybutton2>& t) { describeButton(t); }
};

}  // namespace vt
