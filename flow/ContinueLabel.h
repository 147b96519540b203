#pragma once
// The menu's play button shows its "Play" caption until a level has been finished, then its
// "Continue" caption. The two captions are separate labels, so that the language table can
// translate each of them and this only chooses which one shows.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class ContinueLabel : public Behaviour {
public:
    Ref<GameObject> playLabel;      // shown before the first finish
    Ref<GameObject> continueLabel;  // shown once a finish has recorded the level to go on at

    void onStart() override;

    static void describe(TypeBuilder<ContinueLabel>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
