#pragma once
// The options' switch for the first-run hints: a button whose caption says whether they are on
// ("Hints: on") and whose press turns them off or on again, kept in the preference store at once.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;

class HintsOption : public Behaviour {
public:
    Ref<GameObject> label;
    std::string onText = "Hints: on";
    std::string offText = "Hints: off";

    bool hintsOn() const;
    void ToggleHints();

    void onStart() override;

    static void describe(TypeBuilder<HintsOption>& t);

private:
    void show();
    MissingReferenceWarning missing_;
};

}  // namespace vt
