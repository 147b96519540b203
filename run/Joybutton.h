#pragma once
// The on-screen button that steers the van left (towards -x).
#include "run/HoldButton.h"

namespace vt {

class Joybutton : public HoldButton {
public:
    static void describe(TypeBuilder<Joybutton>& t) { describeButton(t); }
};

}  // namespace vt
