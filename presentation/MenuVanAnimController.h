#pragma once
// The menu's animated van: entering a volume tagged fallTriggerTag logs "Fall" and sets
// "isFalling"; one tagged flyTriggerTag logs "Fly" and sets "isFlying" (lower-case i).
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Animator;

class MenuVanAnimController : public Behaviour {
public:
    std::string fallTriggerTag;
    std::string flyTriggerTag;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<MenuVanAnimController>& t);

private:
    void setBool(const char* parameter);

    Ref<Animator> animator;
    MissingReferenceWarning missing_;
};

}  // namespace vt
