/*
 * Checks the layout arithmetic from the outside in: a canvas turns a screen size into a scale, a
 * widget places its rectangle in its parent's, and the widget tree decides which widget a point
 * reaches. Layout rectangles have y growing upwards from the bottom-left corner, while screen
 * rectangles have y growing downwards. The later tests build scenes of parented objects, because
 * the rectangles and the hit order depend on the hierarchy.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"

namespace vt {
namespace {

using uitest::TestScene;

// The label is printed with each failing side, which tells the rows of a table-driven test apart.
void expectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << label;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << label;
}

TEST(Canvas, ScaleFollowsTheMatchedSideGeometrically) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // The blend multiplies powers of the two ratios. For 3840x540 the width ratio is 2 and the
    // height ratio 0.5, so a match of 0.5 gives sqrt(2) * sqrt(0.5) = 1, where a plain average
    // would give 1.25.
    const Case cases[] = {
        {{1920, 1080}, 0.0f, 1.0f}, {{960, 540}, 0.5f, 0.5f}, {{3840, 1080}, 0.0f, 2.0f},  // width matched
        {{3840, 1080}, 1.0f, 1.0f},                                                        // height matched
        {{3840, 540}, 0.5f, 1.0f},                                                         // double and half blend to 1
        {{0, 0}, 0.0f, 1.0f},  // an unusable screen leaves the layout unscaled
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scale(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Expanded, the whole reference resolution fits however narrow or wide the screen is.
    for (const Vec2 screen : {Vec2{500, 700}, Vec2{3840, 1080}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        Canvas expand;
        expand.screenMatchMode = ScreenMatchMode::Expand;
        expand.matchWidthOrHeight = 0.5f;  // not used
        // The smaller ratio sets the scale. A 500x700 screen has ratios of about 0.26 and 0.65, so
        // the canvas is 1920 wide and about 2688 high. One side therefore equals the reference and
        // the other is at least as large.
        const Vec2 size = expand.size(screen);
        EXPECT_GE(size.x, 1920 - 1e-2f) << screen.x << "x" << screen.y;
        EXPECT_GE(size.y, 1080 - 1e-2f) << screen.x << "x" << screen.y;
        EXPECT_TRUE(std::fabs(size.x - 1920) < 1e-2f || std::fabs(size.y - 1080) < 1e-2f);
    }
    Canvas fixed;
    fixed.scaleWithScreen = false;
    EXPECT_EQ(fixed.scale({3840, 2160}), 1.0f);
}

TEST(Widget, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    const Rect parent{100, 50, 400, 200};
    struct Case {
        const char* label;
        Vec2 aMin, aMax, pivot, pos, size;
        Rect want;
    };
    // The parent spans x 100 to 500 and y 50 to 250. In the top-right row the pivot lands at (495,
    // 245), and subtracting the size of 30 gives (465, 215). In the inset row the size is 400 - 20
    // by 200 - 10, centred on (300, 150), so it starts at (110, 55).
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 30}, {110, 70, 30, 30}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {465, 215, 30, 30}},
        {"stretched, inset by sizeDelta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"stretched across the bottom half", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}, {100, 50, 400, 100}},
    };
    for (const auto& c : cases) {
        Widget w;
        w.anchorMin = c.aMin;
        w.anchorMax = c.aMax;
        w.pivot = c.pivot;
        w.anchoredPosition = c.pos;
        w.sizeDelta = c.size;
        expectRect(w.placeIn(parent), c.want, c.label);
    }
}

TEST(Widget, NestedRectsAreScaledToTheScreenWithYDown) {
    TestScene t;
    auto& canvasObj = t.make("Canvas");
    auto& canvas = canvasObj.add<Canvas>();
    canvas.referenceResolution = {1920, 1080};
    // A panel filling the right half, and a 100x50 box in the panel's top-left corner; a plain
    // grouping object between them passes the panel's rect on.
    auto& panel = t.make("Panel", &canvasObj);
    auto& pw = panel.add<Widget>();
    pw.anchorMin = {0.5f, 0};
    pw.anchorMax = {1, 1};
    pw.sizeDelta = {0, 0};
    auto& group = t.make("Group", &panel);
    auto& box = t.make("Box", &group).add<Widget>();
    // With y growing upwards, (0, 1) is the top-left corner, so the box hangs from that corner of
    // the panel.
    box.anchorMin = box.anchorMax = box.pivot = {0, 1};
    box.sizeDelta = {100, 50};

    // The panel starts at x 960, and the box's lower edge is at 1080 - 50 = 1030. Flipped for the
    // screen, its top is 1080 - 1030 - 50 = 0. At 960x540 both ratios are 0.5, which halves each
    // number.
    expectRect(box.rect({1920, 1080}), {960, 1030, 100, 50}, "canvas units");
    expectRect(box.screenRect({1920, 1080}), {960, 0, 100, 50}, "screen at reference");
    expectRect(box.screenRect({960, 540}), {480, 0, 50, 25}, "half-size screen");
    expectRect(canvasObj.add<Widget>().screenRect({960, 540}), {0, 0, 960, 540}, "the canvas's own widget");
    EXPECT_EQ(box.canvas(), &canvas);
}

TEST(WidgetTree, HitsTheTopmostActiveInteractableWidget) {
    TestScene t;
    // Anchors at opposite corners with no size delta make a widget cover its whole parent, so
    // every widget here contains the test point and only order and state decide the hit.
    auto fullScreen = [](Widget& w) {
        w.anchorMin = {0, 0};
        w.anchorMax = {1, 1};
        w.sizeDelta = {0, 0};
    };
    auto& low = t.make("Low");
    low.add<Canvas>().sortOrder = 0;
    auto& back = t.make("Back", &low);
    fullScreen(back.add<Widget>());
    auto& front = t.make("Front", &low);  // later sibling: drawn over Back
    fullScreen(front.add<Widget>());

    auto& high = t.make("High");
    high.add<Canvas>().sortOrder = 5;
    auto& overlay = t.make("Overlay", &high);
    fullScreen(overlay.add<Widget>());

    const Vec2 screen{800, 600}, point{400, 300};
    EXPECT_EQ(&WidgetTree::hit(t.scene, screen, point)->object(), &overlay);
    // From here the topmost candidate is taken away step by step, so each check depends on the
    // changes before it.
    overlay.get<Widget>()->interactable = false;  // passes the pointer through
    EXPECT_EQ(&WidgetTree::hit(t.scene, screen, point)->object(), &front);
    front.setActive(false);
    EXPECT_EQ(&WidgetTree::hit(t.scene, screen, point)->object(), &back);
    low.setActive(false);
    EXPECT_EQ(WidgetTree::hit(t.scene, screen, point), nullptr);

    // Overlay still appears in the draw order although it is not interactable: that flag affects
    // hits only, whereas the widgets under the inactive Low are left out of both.
    const auto order = WidgetTree::drawOrder(t.scene);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(&order[0]->object(), &overlay);
}

}  // namespace
}  // namespace vt
