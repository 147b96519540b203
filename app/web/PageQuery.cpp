/*
 * Answers the page's questions about the running game. attach stores the engine and window, which
 * must outlive the queries; vantrek_state then gathers scene, object, preference and progress data
 * into one JSON text. It only reads game state, and leaves out what it cannot find.
 */
#include "app/web/PageQuery.h"

#include "app/window/GameWindow.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widget.h"
#include "storage/SaveSystem.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {
vt::Engine* engine = nullptr;
vt::GameWindow* window = nullptr;
// Keeps the returned text alive after vantrek_state ends; the next full answer overwrites it, so
// the page must copy it before asking again.
std::string answer;

// Empty parts are skipped and spaces are kept: "a,, b" gives "a" and " b". A null list gives no
// names.
std::vector<std::string> names(const char* list) {
    std::vector<std::string> out;
    std::stringstream in(list ? list : "");
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) out.push_back(name);
    return out;
}
}  // namespace

// `objects` and `preferences` are comma-separated names. Rectangles are in CSS pixels of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrek_state(const char* objects, const char* preferences) {
    nlohmann::json out = nlohmann::json::object();
    // Until attach has run the answer is an empty object, without even the "scene" key.
    if (!engine || !window) return "{}";
    const vt::Scene* scene = engine->activeScene();
    out["scene"] = engine->activeSceneName();
    out["paused"] = window->paused();
    const auto* screens = engine->service<vt::ServiceScreens>();
    out["dialog"] = screens && screens->anyOpen();
    int w = 0, h = 0, ww = 0, wh = 0;
    window->window().drawableSize(w, h);
    window->window().windowSize(ww, wh);
    // A drawable 2560 wide in a window 1280 wide gives 0.5. The width's ratio serves both axes,
    // and a zero width falls back to 1 to avoid dividing by zero.
    const float toCss = w > 0 ? static_cast<float>(ww) / static_cast<float>(w) : 1.0f;
    nlohmann::json found = nlohmann::json::object();
    for (const std::string& name : names(objects)) {
        const vt::GameObject* o = scene ? scene->find(name) : nullptr;
        if (!o) continue;
        const vt::Vec3 p = o->transform().position();
        nlohmann::json item = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"active", o->activeInScene()}};
        if (const auto* widget = o->get<vt::Widget>()) {
            // Laid out in drawable pixels first, then scaled to CSS pixels below.
            const vt::Rect r = widget->screenRect(vt::Vec2(static_cast<float>(w), static_cast<float>(h)));
            item["rect"] = {r.x * toCss, r.y * toCss, r.width * toCss, r.height * toCss};
        }
        found[name] = item;
    }
    out["objects"] = found;
    if (const auto* store = engine->service<vt::PreferenceStore>()) {
        nlohmann::json prefs = nlohmann::json::object();
        // Each preference is read as all three types, since the query does not say which one was
        // stored.
        for (const std::string& key : names(preferences))
            if (store->hasKey(key))
                prefs[key] = {
                    {"int", store->getInt(key)}, {"float", store->getFloat(key)}, {"text", store->getString(key)}};
        out["preferences"] = prefs;
    }
    if (auto progress = vt::SaveSystem::LoadPlayer())
        out["progress"] = {{"level", progress->Level}, {"flags", progress->yellowFlag}};
    answer = out.dump();
    return answer.c_str();
}

namespace vt::PageQuery {
void attach(Engine& e, GameWindow& w) {
    engine = &e;
    window = &w;
}
}  // namespace vt::PageQuery
