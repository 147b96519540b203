#pragma once
// A button behaviour that buys the van a shield. When the van has died or finished, the press does nothing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class VansShield : public Behaviour {
public:
    void GetVansShield();

    static void describe(TypeBuilder<VansShield>& t);
};

}  // namespace vt
