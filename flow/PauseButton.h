#pragma once
// The HUD's pause button: asks the app for its pause overlay (resume, retry, menu).
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class PauseButton : public Behaviour {
public:
    void Pause();

    static void describe(TypeBuilder<PauseButton>& t);
};

}  // namespace vt
