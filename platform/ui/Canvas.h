#pragma once
// The root of a tree of widgets. A canvas is laid out in its own units, which it scales to the
// screen so that a layout made for the reference resolution fits other screens.
//
// Two spaces meet here: canvas units have their origin at the bottom-left corner with y up (as
// anchors are written); screen pixels have theirs at the top-left corner with y down (as windows
// and pointers report them).
#include "platform/scene/Component.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Vec2.h"

namespace vt {

// How a canvas scales its reference resolution to a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // by the width, the height or a blend of both (matchWidthOrHeight)
    Expand,              // so that the whole reference resolution stays on the screen
};

namespace detail {
inline constexpr const char* kScreenMatchModeNames[] = {"matchWidthOrHeight", "expand"};
}  // namespace detail

template <>
struct FieldTraits<ScreenMatchMode> : EnumField<ScreenMatchMode, detail::kScreenMatchModeNames, 2> {
    static const char* typeName() { return "ScreenMatchMode"; }
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    // Expand keeps a layout made edge to edge for the reference resolution from overlapping
    // itself on a narrower (or wider) screen: it scales by the smaller of the width's and the
    // height's ratios, leaving room to spare along the other side.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 fits the reference width, 1 the reference height; between them a geometric blend.
    float matchWidthOrHeight = 0;
    // Canvases with a higher order are drawn over, and hit before, lower ones.
    int sortOrder = 0;
    // Off: one canvas unit per screen pixel whatever the screen.
    bool scaleWithScreen = true;
    // Widgets are laid out inside the screen's safe area (SafeArea.h), clear of a phone's notch.
    bool useSafeArea = true;
    // A menu: the keyboard and game-pads move a focus among its buttons (MenuNavigation).
    bool navigable = false;

    // Screen pixels per canvas unit for a screen of this size (1 for an unusable size).
    float scale(Vec2 screenSize) const;
    // The canvas's size in its own units.
    Vec2 size(Vec2 screenSize) const;
    // What the widgets are laid out in, in canvas units: the whole canvas, less the safe area's
    // insets when the canvas keeps to it.
    Rect rect(Vec2 screenSize) const;

    Vec2 toScreen(Vec2 canvasPoint, Vec2 screenSize) const;
    Vec2 toCanvas(Vec2 screenPoint, Vec2 screenSize) const;
    // A rect in canvas units as screen pixels; its x, y are then its top-left corner.
    Rect toScreen(const Rect& canvasRect, Vec2 screenSize) const;

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace vt
