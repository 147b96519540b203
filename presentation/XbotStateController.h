#pragma once
// A character worked by two keys: "isSkating" follows "w", "isVictorous" follows "w" together
// with "left shift". A parameter is written only in a frame where it has to change, "isSkating"
// first; letting go of "w" clears both.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Animator;

class XbotStateController : public Behaviour {
public:
    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<XbotStateController>& t);

private:
    Ref<Animator> animator;
    int isSkatingHash = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
