#pragma once
// The menu's play button reads "Play" until a level has been finished, then "Continue".
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;

class ContinueLabel : public Behaviour {
public:
    Ref<GameObject> label;  // the button's text label
    std::string playText = "Play";
    std::string continueText = "Continue";

    void onStart() override;

    static void describe(TypeBuilder<ContinueLabel>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
