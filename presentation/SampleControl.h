#pragma once
// The game-over menu's entrance: at start it fires the trigger "Show" on the menu's animator, when
// one is assigned; without one it does nothing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Animator;

class SampleControl : public Behaviour {
public:
    Ref<Animator> gameOverMenuAnimator;

    void onStart() override;

    static void describe(TypeBuilder<SampleControl>& t);
};

}  // namespace vt
