/*
 * Works out a widget's rectangle by climbing the object hierarchy and laying it out level by
 * level. rect asks contentRect for the area to sit in, which may call rect on a widget higher up,
 * and placeIn applies the layout rule to the result. screenRect converts that to pixels, and
 * containsScreenPoint tests against it. Nothing is cached, so every query repeats the climb.
 */
#include "platform/ui/Widget.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace vt {

namespace {
// The rectangle that the children of this object are laid out in. An object without a widget
// (a plain grouping object) passes its parent's rectangle on.
Rect contentRect(const GameObject* o, Vec2 screenSize) {
    for (; o; o = o->parent()) {
        // Checked before Widget, so an object carrying both ends the climb with the canvas's
        // rectangle.
        if (const auto* c = o->get<Canvas>()) return c->rect(screenSize);
        if (const auto* w = o->get<Widget>()) return w->rect(screenSize);
    }
    return {0, 0, screenSize.x, screenSize.y};
}
}  // namespace

Canvas* Widget::canvas() const { return hasOwner() ? object().getInParent<Canvas>() : nullptr; }

Rect Widget::placeIn(const Rect& parent) const {
    // Example: parent x 0, width 800, both anchors and pivot 0.5, sizeDelta 100, no offset: lo and
    // hi are 400, the size is 100 and the corner 350.
    const Vec2 lo = parent.min() + parent.size().scale(anchorMin);
    const Vec2 hi = parent.min() + parent.size().scale(anchorMax);
    const Vec2 size = hi - lo + sizeDelta;
    const Vec2 reference = lo + (hi - lo).scale(pivot);
    const Vec2 pivotAt = reference + anchoredPosition;
    const Vec2 corner = pivotAt - size.scale(pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Rect Widget::rect(Vec2 screenSize) const {
    if (!hasOwner()) return placeIn({0, 0, screenSize.x, screenSize.y});
    // A canvas object's own rectangle is the whole canvas.
    if (const auto* c = object().get<Canvas>()) return c->rect(screenSize);
    return placeIn(contentRect(object().parent(), screenSize));
}

Rect Widget::screenRect(Vec2 screenSize) const {
    const Rect r = rect(screenSize);
    if (const Canvas* c = canvas()) return c->toScreen(r, screenSize);
    // Outside a canvas one unit counts as one pixel and only y is flipped: on a screen 600 high, y
    // 100 with height 50 gives a top edge of 450.
    return {r.x, screenSize.y - r.y - r.height, r.width, r.height};
}

bool Widget::containsScreenPoint(Vec2 screenSize, Vec2 point) const { return screenRect(screenSize).contains(point); }

void Widget::describe(TypeBuilder<Widget>& t) {
    t.field("anchorMin", &Widget::anchorMin)
        .field("anchorMax", &Widget::anchorMax)
        .field("pivot", &Widget::pivot)
        .field("anchoredPosition", &Widget::anchoredPosition)
        .field("sizeDelta", &Widget::sizeDelta)
        .field("interactable", &Widget::interactable);
}

}  // namespace vt
