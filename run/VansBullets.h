#pragma once
// A button behaviour that buys the van a red flag. When the van has died or finished, the press does nothing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class VansBullets : public Behaviour {
public:
    void GetVansBulletsB();

    static void describe(TypeBuilder<VansBullets>& t);
};

}  // namespace vt
