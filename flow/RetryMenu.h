#pragma once
// The retry screen after a death: retry the active scene after `transitionTime`, or go back to
// the menu at once. Leaving for the menu by its button reports the game as finished, not complete.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class RetryMenu : public Behaviour {
public:
    float transitionTime = 1;
    Ref<AudioSource> buttonEffect;
    float score = 0;  // sent with the report; nothing in the game sets it
    float yellowFlag = 0;
    int Level = 0;

    void onStart() override;

    void RetryGame();
    void LoadNextLevel();
    void Menu();
    void LoadMenu();
    void LoadPlayer();

    static void describe(TypeBuilder<RetryMenu>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
