#pragma once
// Counts the starts of the scenes that carry it under "GameLevel" (at creation, so that the van
// and the reward screen read this start's count at their own start), fills the level and flag
// labels at start except on the very first run, and then follows the stored flag count every frame.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class LevelUpdate : public Behaviour {
public:
    Ref<GameObject> CurrentLevel;
    Ref<GameObject> CurrentYellowFlags;
    int Level = 0;
    float yellowFlag = 0;
    int LevelsPlayed = 0;  // the count this start stored

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void LoadPlayer();

    static void describe(TypeBuilder<LevelUpdate>& t);

private:
    bool labelsShown() const { return LevelsPlayed >= 2; }
    MissingReferenceWarning missing_;
};

}  // namespace vt
