#pragma once
// The victory screen after a finish: continue to `nextScene` or back to the menu, each after
// `transitionTime`. Leaving for the menu by its button reports the game as finished, complete.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class VictoryMenu : public Behaviour {
public:
    std::string nextScene;
    float transitionTime = 1;
    Ref<AudioSource> buttonEffect;
    float score = 0;  // sent with the report; nothing in the game sets it
    float yellowFlag = 0;
    int Level = 0;

    void onStart() override;

    void ContinueGame();
    void LoadNextLevel();
    void Menu();
    void LoadMenu();
    void LoadPlayer();

    static void describe(TypeBuilder<VictoryMenu>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
