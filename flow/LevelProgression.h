#pragma once
// Writes the player's level and yellow-flag count into two labels once, when its scene starts,
// and again when a button asks (a claim that changed the record while the labels are on screen).
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class LevelProgression : public Behaviour {
public:
    Ref<GameObject> CurrentLevel;
    Ref<GameObject> CurrentYellowFlags;
    int Level = 0;
    float yellowFlag = 0;

    void onStart() override;
    void LoadPlayer();
    // Loads the record and fills both labels; without a record they keep what they show.
    void ShowProgress();

    static void describe(TypeBuilder<LevelProgression>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
