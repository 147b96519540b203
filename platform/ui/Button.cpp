/*
 * Runs clicks through two lists, the scene's bindings and the id-tagged listeners added from code.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

namespace vt {

void Button::click() {
    ++live_.clicks;
    const std::string source = hasOwner() ? "Button '" + object().name() + "'" : std::string("Button");
    // Copies: a binding or listener may change either list, or deactivate this button.
    const auto bindings = onClick;
    for (const auto& b : bindings) b.invoke(source);
    // Copied only after the bindings ran, so listeners they add or remove already count for this
    // click, while one removed by an earlier listener still runs.
    const auto listeners = live_.listeners;
    for (const auto& [id, listener] : listeners) listener();
}

int Button::addClickListener(Listener listener) {
    // Ids are not reused, so removing a stale one does nothing.
    const int id = live_.nextId++;
    live_.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Button::removeClickListener(int id) {
    auto& l = live_.listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

void Button::describe(TypeBuilder<Button>& t) { t.field("onClick", &Button::onClick).field("cancel", &Button::cancel); }

}  // namespace vt
