#pragma once
// What a danger on the road is called where the player is told about it: on the result screen
// ("Crashed into a boulder", "Shot down by a drone"). It sits on the deadly obstacles and on the
// things that shoot at the van; nameOf finds it on an object or the nearest ancestor.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;

class Hazard : public Behaviour {
public:
    std::string displayName;  // "a boulder", "a turret battery"

    // The display name of the Hazard on the object or its nearest ancestor with one; else the
    // object's tag, else its name.
    static std::string nameOf(const GameObject& object);

    static void describe(TypeBuilder<Hazard>& t);
};

}  // namespace vt
