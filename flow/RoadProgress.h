#pragma once
// The line on the HUD that shows where the van is between the start and the finish: a marker
// slides along it (and a fill grows behind the marker) as the van drives; once the van is gone
// they stay where it got to.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;
class Widget;

class RoadProgress : public Behaviour {
public:
    Ref<GameObject> player;      // the van
    Ref<GameObject> finishLine;  // where the line ends
    Ref<Widget> marker;          // placed along its parent's width by the share of the road driven
    Ref<Widget> fill;            // optional: stretched from its parent's left edge to the marker

    // 0 at the van's start, 1 at the finish line.
    float share() const { return share_; }

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<RoadProgress>& t);

private:
    void place();
    float startZ_ = 0;
    float share_ = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
