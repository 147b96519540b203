#pragma once
// The widgets of a scene in drawing order, and which of them a screen point hits.
#include "platform/ui/Vec2.h"

#include <vector>

namespace vt {

class Scene;
class Widget;

class WidgetTree {
public:
    // Back to front: the active canvases by sort order (creation order among equals), each with
    // the widgets of its active objects in hierarchy order (a parent before its children, earlier
    // siblings before later ones). A canvas nested in another is drawn as a canvas of its own.
    static std::vector<Widget*> drawOrder(const Scene& scene);
    // The topmost active, interactable widget under a screen point; null when none.
    static Widget* hit(const Scene& scene, Vec2 screenSize, Vec2 screenPoint);
};

}  // namespace vt
