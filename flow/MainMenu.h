#pragma once
// The menu's buttons: play continues at the level the last finish recorded (the level after the
// menu on a fresh install), a delayed load of the next build index, quit, and the click sound.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class MainMenu : public Behaviour {
public:
    float transitionTime = 1;
    Ref<AudioSource> ButtonEffect;

    void PlayGame();
    void LoadNextLevel();
    void QuitGame();
    void BackButtonEffect();

    int lastReadScene() const { return sceneToContinue; }

    static void describe(TypeBuilder<MainMenu>& t);

private:
    void playButtonEffect();

    int sceneToContinue = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
