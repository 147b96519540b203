#pragma once
// The whole game headless on the real content: the build list, the engine's services, the
// autopilot for the runs and input scripts for the menus; the analytics reports go to the outbox
// of the test's data folder.
#include "app/sim/Autopilot.h"
#include "app/sim/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/store/ScopedAppFolders.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class GameLoop {
public:
    static constexpr float kFrame = 0.02f;

    GameLoop();

    // Runs frames until `done` holds (true) or the game time runs out (false); the autopilot
    // steers while `drive` is set.
    bool runUntil(const std::function<bool()>& done, double seconds, bool drive = false);
    // Plays a script from now on, its times counted from this call, to its last event.
    void play(const std::string& scriptJson);
    // Whether the object of this name is active in the running scene.
    bool shown(const std::string& name) const;
    std::string label(const std::string& name) const;

    ScopedAppFolders folders;
    Engine engine;
    // The game's own analytics service, as the engine's services provide it.
    OutboxAnalytics* analytics = nullptr;
    Autopilot autopilot;
    // Every scene that began, in order.
    std::vector<std::string> scenes;

private:
    void frame();
    InputScript script_;
    double scriptTime_ = 0;
    long long frames_ = 0;
};

}  // namespace vt
