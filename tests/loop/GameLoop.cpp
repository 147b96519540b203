/*
 * Runs the game in fixed steps of game time for the tests, and reads its screens by object name.
 * The constructor brings up services, content and the start scene; after that play() and
 * runUntil() both advance through frame(), which feeds the current script to the engine and
 * records scene changes.
 */
#include "loop/GameLoop.h"

#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace vt {

GameLoop::GameLoop() {
    provideServices(engine);
    analytics = dynamic_cast<OutboxAnalytics*>(engine.service<Analytics>());
    EXPECT_NE(analytics, nullptr);
    std::vector<LoadError> errors;
    EXPECT_TRUE(loadContent(engine, VANTREK_CONTENT, errors));
    EXPECT_TRUE(startScene(engine, "", VANTREK_CONTENT));
    // frame() records only changes it sees, so the start scene is entered here.
    scenes.push_back(engine.activeSceneName());
}

void GameLoop::frame() {
    script_.apply(engine, scriptTime_, frames_);
    const Scene* before = engine.activeScene();
    engine.frame(kFrame);
    scriptTime_ += kFrame;
    ++frames_;
    // Compares scene objects, not names, so a retry of Level1 adds a second "Level1".
    if (engine.activeScene() != before) scenes.push_back(engine.activeSceneName());
}

bool GameLoop::runUntil(const std::function<bool()>& done, double seconds, bool drive) {
    // A budget of 0.05 runs three frames, at t = 0, 0.02 and 0.04.
    for (double t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        if (drive) autopilot.drive(engine);
        frame();
    }
    // Counts a condition that the last frame has just met.
    return done();
}

void GameLoop::play(const std::string& scriptJson) {
    std::string error;
    // On a parse error this leaves only play(); the calling test goes on.
    ASSERT_TRUE(script_.parse(scriptJson, "loop script", error)) << error;
    scriptTime_ = 0;
    frames_ = 0;
    while (!script_.finished()) frame();
}

bool GameLoop::shown(const std::string& name) const {
    const Scene* s = engine.activeScene();
    const GameObject* o = s ? s->find(name) : nullptr;
    return o && o->activeInScene();
}

// The object's own text, or that of its first child with one (a button's caption).
std::string GameLoop::label(const std::string& name) const {
    const Scene* s = engine.activeScene();
    const GameObject* o = s ? s->find(name) : nullptr;
    // The name in the text shows up in a failed comparison.
    if (!o) return "<no object " + name + ">";
    if (const Text* t = o->get<Text>()) return t->text;
    // A button's caption: the label of it on screen (a button may hold one per state).
    for (const GameObject* child : o->children())
        if (const Text* t = child->get<Text>(); t && child->activeInScene()) return t->text;
    return "<no label on " + name + ">";
}

}  // namespace vt
