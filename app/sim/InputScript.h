#pragma once
// A script of timed inputs for the headless runner:
//   {"events": [
//     {"at": 1.0, "press": "LeftButton"},            widget object pressed (pointer 0 unless "pointer")
//     {"at": 2.0, "release": "LeftButton"},
//     {"at": 2.5, "key": "a", "down": true},          a key held or let go
//     {"frame": 10, "call": "Player", "op": "GetShield", "arg": 1}   a public operation
//   ]}
// "at" is seconds of game time from the start, "frame" a frame number; events run before the frame.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/OpArg.h"

namespace vt {

class Engine;
class GameObject;

struct ScriptEvent {
    enum class Kind { Press, Release, Key, Call };
    Kind kind = Kind::Press;
    std::optional<double> at;
    std::optional<long long> frame;
    std::string target;  // object name (press, release, call) or key name
    int pointer = 0;
    bool down = true;       // keys
    std::string behaviour;  // call: type name of the behaviour, optional
    std::string operation;
    OpArg arg;
};

class InputScript {
public:
    // Reads a script file; false with the reason (file and place) on a bad one.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& source, std::string& error);

    // Runs every event that is due at this time or frame and has not run yet.
    void apply(Engine& engine, double time, long long frame);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    void run(Engine& engine, const ScriptEvent& e);
    void pressWidget(Engine& engine, GameObject& widget, int pointer);
    void releasePointer(Engine& engine, int pointer);
    void pressKey(Engine& engine, const std::string& key, bool down);
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace vt
