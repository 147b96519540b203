/*
 * Turns a JSON list of timed events into input for a running engine. Parsing checks the list and
 * stores it; apply then moves a cursor through it, running events as their time or frame comes.
 * Presses, releases and keys go to the input service, while calls go through the type registry to
 * a component of the named object. Trouble in the file stops the load with a reason, but trouble
 * while running is only logged, so the rest of the script still plays.
 */
#include "app/sim/InputScript.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PointerEvents.h"
#include "platform/scene/TypeRegistry.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vt {

namespace {
// Game time summed from frame steps can fall just short of a round number: ten steps of 0.1 give
// 0.9999999999999999. The tolerance lets an event at 1.0 still run on that frame instead of one
// later.
constexpr double kTimeEpsilon = 1e-6;

// Returns false so that a caller can report and leave in one statement. The index counts from
// zero, so a bad third event reads "/events/2".
bool fail(std::string& error, const std::string& source, std::size_t index, const std::string& why) {
    error = source + ": /events/" + std::to_string(index) + ": " + why;
    return false;
}
}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

// Events gather in a local list that replaces the stored one only when the whole text is good, so
// a failed parse leaves the earlier script and its position alone.
bool InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = source + ": not valid JSON: " + e.what();
        return false;
    }
    // The order matters: looking up a key on something that is not an object throws, and looking
    // up an absent key on this non-const value would insert it.
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = source + ": expected an object with an \"events\" array";
        return false;
    }
    std::vector<ScriptEvent> events;
    const auto& list = j["events"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        if (!e.is_object()) return fail(error, source, i, "expected an object");
        ScriptEvent ev;
        if (e.contains("at")) {
            if (!e["at"].is_number()) return fail(error, source, i, "\"at\" must be a number of seconds");
            ev.at = e["at"].get<double>();
        }
        if (e.contains("frame")) {
            if (!e["frame"].is_number_integer()) return fail(error, source, i, "\"frame\" must be an integer");
            ev.frame = e["frame"].get<long long>();
        }
        // An event with neither time nor frame counts as due from time 0, so it runs as soon as
        // the events before it have run.
        if (!ev.at && !ev.frame) ev.at = 0.0;
        if (e.contains("pointer")) {
            if (!e["pointer"].is_number_integer()) return fail(error, source, i, "\"pointer\" must be an integer");
            ev.pointer = e["pointer"].get<int>();
        }
        // Gives null for a missing key and for one that is not a string, so {"press": 5} falls
        // through to the "expected one of" error. If an event names several actions, the first in
        // the order press, release, key, call wins.
        auto text_of = [&](const char* key) -> const nlohmann::json* {
            return e.contains(key) && e[key].is_string() ? &e[key] : nullptr;
        };
        if (auto* t = text_of("press")) {
            ev.kind = ScriptEvent::Kind::Press;
            ev.target = t->get<std::string>();
        } else if (auto* r = text_of("release")) {
            ev.kind = ScriptEvent::Kind::Release;
            ev.target = r->get<std::string>();
        } else if (auto* k = text_of("key")) {
            ev.kind = ScriptEvent::Kind::Key;
            ev.target = k->get<std::string>();
            if (e.contains("down")) {
                if (!e["down"].is_boolean()) return fail(error, source, i, "\"down\" must be true or false");
                ev.down = e["down"].get<bool>();
            }
        } else if (auto* c = text_of("call")) {
            ev.kind = ScriptEvent::Kind::Call;
            ev.target = c->get<std::string>();
            if (!text_of("op")) return fail(error, source, i, "a call needs \"op\", the operation's name");
            ev.operation = e["op"].get<std::string>();
            if (auto* b = text_of("behaviour")) ev.behaviour = b->get<std::string>();
            if (e.contains("arg")) {
                const auto& a = e["arg"];
                // Integers are tested first because is_number accepts them too: 1 is passed as an
                // int, 1.0 as a float.
                if (a.is_number_integer()) ev.arg = a.get<int>();
                else if (a.is_number()) ev.arg = a.get<float>();
                else if (a.is_string()) ev.arg = a.get<std::string>();
                else return fail(error, source, i, "\"arg\" must be an int, a float or a string");
            }
        } else {
            return fail(error, source, i, "expected one of \"press\", \"release\", \"key\" or \"call\"");
        }
        events.push_back(std::move(ev));
    }
    events_ = std::move(events);
    next_ = 0;
    return true;
}

void InputScript::apply(Engine& engine, double time, long long frame) {
    // Events run in file order; one that is not yet due holds back those after it.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        // With both "at" and "frame" set, whichever is reached first makes the event due: at 2.0
        // with frame 10 runs on frame 10 even if only 0.5 seconds have passed.
        const bool due = (e.at && time + kTimeEpsilon >= *e.at) || (e.frame && frame >= *e.frame);
        if (!due) break;
        // The cursor moves on before the event runs, so an event that fails is not tried again on
        // the next frame.
        ++next_;
        run(engine, e);
    }
}

void InputScript::pressWidget(Engine& engine, GameObject& widget, int pointer) {
    if (auto* input = engine.service<Input>()) {
        input->pressWidget(widget, pointer);
        return;
    }
    sendPointerDown(widget);
}

void InputScript::releasePointer(Engine& engine, int pointer) {
    if (auto* input = engine.service<Input>()) input->releasePointer(pointer);
}

void InputScript::pressKey(Engine& engine, const std::string& key, bool down) {
    if (auto* input = engine.service<Input>()) input->setKey(key, down);
}

void InputScript::run(Engine& engine, const ScriptEvent& e) {
    Scene* scene = engine.activeScene();
    // Keys need neither a scene nor an object, so they are handled before the lookup that would
    // reject them.
    if (e.kind == ScriptEvent::Kind::Key) {
        pressKey(engine, e.target, e.down);
        return;
    }
    GameObject* target = scene ? scene->find(e.target) : nullptr;
    if (!target) {
        Log::warning("Script: no active object named '" + e.target + "'");
        // The widget may have vanished while held. The pointer is still let go, since a release
        // depends on the pointer id and not on the object.
        if (e.kind == ScriptEvent::Kind::Release) releasePointer(engine, e.pointer);
        return;
    }
    switch (e.kind) {
        case ScriptEvent::Kind::Press: pressWidget(engine, *target, e.pointer); break;
        case ScriptEvent::Kind::Release: releasePointer(engine, e.pointer); break;
        // Components without type information, without the operation or of a type other than the
        // requested one are passed over. Only the first match is tried: if that call is refused,
        // the loop ends and the warning gives the reason.
        case ScriptEvent::Kind::Call: {
            std::string why = "no behaviour with that operation";
            for (const auto& c : target->components()) {
                const TypeInfo* info = c->typeInfo();
                if (!info || !info->operation(e.operation)) continue;
                if (!e.behaviour.empty() && info->name != e.behaviour) continue;
                if (TypeRegistry::call(*c, e.operation, e.arg, &why)) return;
                break;
            }
            Log::warning("Script: cannot call " + e.operation + " on '" + e.target + "': " + why);
            break;
        }
        case ScriptEvent::Kind::Key: break;
    }
}

}  // namespace vt
