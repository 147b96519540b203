#pragma once
// Tells on a result screen how the run went, from the run's record, when the screen appears:
// what ended it (retry screen), how far along the road the van got, the time (victory screen),
// and the yellow flags taken in this run. Any label left unset is skipped.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;

class RunResultLabels : public Behaviour {
public:
    Ref<GameObject> causeLabel;
    Ref<GameObject> distanceLabel;
    Ref<GameObject> timeLabel;
    Ref<GameObject> flagsLabel;
    std::string crashedText = "Crashed into {0}";
    std::string shotText = "Shot down by {0}";
    std::string lostText = "The van is gone";  // a wreck whose cause is not known
    std::string distanceText = "{0} m of {1} m";
    std::string flagsText = "+{0}";

    void onStart() override;
    // Fills the labels again (a screen shown a second time).
    void ShowRun();

    static void describe(TypeBuilder<RunResultLabels>& t);

private:
    void write(const Ref<GameObject>& target, const std::string& text);
    MissingReferenceWarning missing_;
};

}  // namespace vt
