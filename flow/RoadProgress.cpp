/*
 * Turns the van's z position into a share of the way from its start to the finish line, and lays
 * out two widgets by that share through their anchors. Each frame updates the share first and then
 * places the widgets.
 */
#include "flow/RoadProgress.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace vt {

void RoadProgress::onStart() {
    if (const GameObject* van = player.get()) startZ_ = van->transform().position().z;
    else missing_.warnOnce(*this, "player");
    place();
}

void RoadProgress::onFrame() {
    const GameObject* van = player.get();
    const GameObject* line = finishLine.get();
    if (!line) missing_.warnOnce(*this, "finishLine");
    if (van && line && !van->pendingDestroy()) {
        const float length = line->transform().position().z - startZ_;
        // A finish line not ahead of the start leaves the share alone, which also avoids dividing
        // by zero. Start 10, finish 210 and van at 60 give 50 / 200 = 0.25.
        if (length > 0) share_ = std::clamp((van->transform().position().z - startZ_) / length, 0.0f, 1.0f);
    }
    place();
}

void RoadProgress::place() {
    if (Widget* m = marker.get()) {
        // Equal anchors move the marker without stretching it.
        m->anchorMin.x = m->anchorMax.x = share_;
    }
    if (Widget* f = fill.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = share_;
    }
}

void RoadProgress::describe(TypeBuilder<RoadProgress>& t) {
    t.field("player", &RoadProgress::player, FieldMeta::required("the van whose place shows"))
        .field("finishLine", &RoadProgress::finishLine, FieldMeta::required("the finish line the road runs to"))
        .field("marker", &RoadProgress::marker)
        .field("fill", &RoadProgress::fill);
}

}  // namespace vt
