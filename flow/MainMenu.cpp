#include "flow/MainMenu.h"

#include "flow/FlowSteps.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

// A stored index that names no scene is reported by the scene loading, and the menu stays.
void MainMenu::PlayGame() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    sceneToContinue = prefs ? prefs->getInt(PreferenceKeys::SavedScene, 0) : 0;
    const int target = sceneToContinue == 0 ? engine().activeSceneIndex() + 1 : sceneToContinue;
    engine().loadScene(target);
    playButtonEffect();
}

// No wrap here: the index after the active scene's, read when the wait is over.
void MainMenu::LoadNextLevel() {
    startRoutine(Steps().wait(transitionTime).then([this] { engine().loadScene(engine().activeSceneIndex() + 1); }));
}

void MainMenu::QuitGame() {
    playButtonEffect();
    engine().quit();
}

void MainMenu::BackButtonEffect() { playButtonEffect(); }

void MainMenu::playButtonEffect() { missing_.actOn(*this, ButtonEffect, "ButtonEffect", &AudioSource::play); }

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.field("transitionTime", &MainMenu::transitionTime)
        .field("ButtonEffect", &MainMenu::ButtonEffect)
        .op("PlayGame", &MainMenu::PlayGame)
        .op("LoadNextLevel", &MainMenu::LoadNextLevel)
        .op("QuitGame", &MainMenu::QuitGame)
        .op("BackButtonEffect", &MainMenu::BackButtonEffect);
}

}  // namespace vt
