/*
 * Flattens the canvases of a scene into one back-to-front list and searches it from the end, so
 * the widget drawn last is hit first. The list is built anew on each call.
 */
#include "platform/ui/WidgetTree.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace vt {

namespace {
void collect(GameObject& o, bool isRoot, std::vector<Widget*>& out) {
    // Stopping here drops the whole subtree, whatever state the children are in. An object that
    // merely lacks a widget still has its children visited.
    if (!o.activeSelf() || o.pendingDestroy()) return;
    if (!isRoot && o.get<Canvas>()) return;  // listed with its own canvas
    if (auto* w = o.get<Widget>()) out.push_back(w);
    for (GameObject* child : o.children()) collect(*child, false, out);
}
}  // namespace

std::vector<Widget*> WidgetTree::drawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findAllOfType<Canvas>();
    // The sort is stable, so canvases with equal sortOrder keep the order in which the scene
    // returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Widget*> out;
    for (Canvas* c : canvases)
        if (!c->object().pendingDestroy()) collect(c->object(), true, out);
    return out;
}

Widget* WidgetTree::hit(const Scene& scene, Vec2 screenSize, Vec2 screenPoint) {
    const std::vector<Widget*> order = drawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->interactable && (*it)->containsScreenPoint(screenSize, screenPoint)) return *it;
    return nullptr;
}

}  // namespace vt
