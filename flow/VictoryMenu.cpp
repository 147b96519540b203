/*
 * Runs the victory screen's buttons. Progress is loaded into this object at start. `ContinueGame`
 * and `Menu` play the click sound and then hand over to `LoadNextLevel` and `LoadMenu`, which
 * start a routine that waits and then requests the scene.
 */
#include "flow/VictoryMenu.h"

#include "flow/FlowSteps.h"
#include "flow/ResultScreen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"

namespace vt {

void VictoryMenu::onStart() { LoadPlayer(); }

void VictoryMenu::LoadPlayer() { flow::loadProgressInto(*this); }

void VictoryMenu::ContinueGame() {
    missing_.actOn(*this, buttonEffect, "buttonEffect", &AudioSource::play);
    LoadNextLevel();
}

// The scene named by `nextScene` when the wait is over.
void VictoryMenu::LoadNextLevel() {
    startRoutine(Steps().wait(transitionTime).then([this] { engine().loadScene(nextScene); }));
}

void VictoryMenu::Menu() {
    missing_.actOn(*this, buttonEffect, "buttonEffect", &AudioSource::play);
    // Cut toward zero for `Level` only: a score of 2.9 gives 2, and the report keeps 2.9.
    Level = flow::truncatedScore(score);
    // Sent at the press, before the wait that `LoadMenu` starts.
    if (Analytics* analytics = engine().service<Analytics>()) analytics->gameFinished(true, score);
    LoadMenu();
}

// Also an operation of its own, which goes to the menu without sound or report.
void VictoryMenu::LoadMenu() {
    startRoutine(Steps().wait(transitionTime).then([this] { engine().loadScene(flow::kMenuScene); }));
}

void VictoryMenu::describe(TypeBuilder<VictoryMenu>& t) {
    t.field("nextScene", &VictoryMenu::nextScene)
        .field("transitionTime", &VictoryMenu::transitionTime)
        .field("buttonEffect", &VictoryMenu::buttonEffect)
        .field("score", &VictoryMenu::score)
        .field("yellowFlag", &VictoryMenu::yellowFlag)
        .field("Level", &VictoryMenu::Level)
        .op("ContinueGame", &VictoryMenu::ContinueGame)
        .op("LoadNextLevel", &VictoryMenu::LoadNextLevel)
        .op("Menu", &VictoryMenu::Menu)
        .op("LoadMenu", &VictoryMenu::LoadMenu)
        .op("LoadPlayer", &VictoryMenu::LoadPlayer);
}

}  // namespace vt
