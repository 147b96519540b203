/*
 * Runs the retry screen's buttons. Progress is loaded into this object at start; the button
 * operations then play the click sound and change scene. `RetryGame` goes through the delayed
 * `LoadNextLevel`, while `Menu` sends its report and requests the scene in the same call.
 */
#include "flow/RetryMenu.h"

#include "flow/FlowSteps.h"
#include "flow/ResultScreen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"

namespace vt {

void RetryMenu::onStart() { LoadPlayer(); }

void RetryMenu::LoadPlayer() { flow::loadProgressInto(*this); }

void RetryMenu::RetryGame() {
    missing_.actOn(*this, buttonEffect, "buttonEffect", &AudioSource::play);
    LoadNextLevel();
}

// Reloads the scene that is active when the wait is over, by its name: the same level afresh.
void RetryMenu::LoadNextLevel() {
    startRoutine(Steps().wait(transitionTime).then([this] { engine().loadScene(engine().activeSceneName()); }));
}

void RetryMenu::Menu() {
    missing_.actOn(*this, buttonEffect, "buttonEffect", &AudioSource::play);
    // `Level` takes the score's whole part, so a score of 2.9 gives 2, while the report below gets
    // the full 2.9.
    Level = flow::truncatedScore(score);
    if (Analytics* analytics = engine().service<Analytics>()) analytics->gameFinished(false, score);
    engine().loadScene(flow::kMenuScene);
}

// The delayed way to the menu: unlike `Menu`, it plays no sound and sends no report.
void RetryMenu::LoadMenu() {
    startRoutine(Steps().wait(transitionTime).then([this] { engine().loadScene(flow::kMenuScene); }));
}

void RetryMenu::describe(TypeBuilder<RetryMenu>& t) {
    t.field("transitionTime", &RetryMenu::transitionTime)
        .field("buttonEffect", &RetryMenu::buttonEffect)
        .field("score", &RetryMenu::score)
        .field("yellowFlag", &RetryMenu::yellowFlag)
        .field("Level", &RetryMenu::Level)
        .op("RetryGame", &RetryMenu::RetryGame)
        .op("LoadNextLevel", &RetryMenu::LoadNextLevel)
        .op("Menu", &RetryMenu::Menu)
        .op("LoadMenu", &RetryMenu::LoadMenu)
        .op("LoadPlayer", &RetryMenu::LoadPlayer);
}

}  // namespace vt
