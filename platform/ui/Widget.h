#pragma once
// An anchored rectangle of a canvas, laid out inside its parent's rectangle (or the canvas):
// the anchors mark fractions of the parent, the pivot is the point of the rectangle that
// anchoredPosition places relative to the anchors, and sizeDelta is what the rectangle adds to
// the distance between its anchors. With both anchors at one point, sizeDelta is simply the size.
//
// The object's own Text, Image, ValueBar, Slider and Button components use this rectangle.
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Vec2.h"

namespace vt {

class Canvas;

class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Off: pointers pass through this widget to whatever lies below it.
    bool interactable = true;

    // The nearest canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;
    // The rectangle in canvas units (origin bottom-left, y up) for a screen of this size.
    Rect rect(Vec2 screenSize) const;
    // The rectangle in screen pixels (x, y its top-left corner, y down).
    Rect screenRect(Vec2 screenSize) const;
    bool containsScreenPoint(Vec2 screenSize, Vec2 point) const;

    // The layout rule alone: this widget's rectangle inside a parent rectangle.
    Rect placeIn(const Rect& parent) const;

    static void describe(TypeBuilder<Widget>& t);
};

}  // namespace vt
