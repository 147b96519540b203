/*
 * Checks how a ValueBar clamps and normalises its value and turns it into anchors for a fill and a
 * handle, then how a Slider reports changes and follows the pointer. The value tests use bare
 * objects, while the layout and pointer tests build a small scene because they need widgets with
 * rects. Expected numbers come from one rule: the position between the bounds, as a fraction from
 * 0 to 1, mirrored for the reversed directions.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiTestScene.h"

namespace vt {
namespace {

using uitest::TestScene;

TEST(ValueBar, KeepsTheValueWithinItsBoundsAndNormalisesIt) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* label;
        float min, max, set, value, normalized;
    };
    // The normalised value is (value - min) / (max - min): 600 within 200..1000 gives 400 / 800 =
    // 0.5, and 2.5 within 10..0 gives -7.5 / -10 = 0.75. Equal bounds would divide by zero, so
    // they must give 0.
    const Case cases[] = {
        {"inside", 0, 1, 0.25f, 0.25f, 0.25f},
        {"minimum not 0", 200, 1000, 600, 600, 0.5f},
        {"below the minimum", 200, 1000, -50, 200, 0},
        {"above the maximum", 200, 1000, 1500, 1000, 1},
        {"infinitely above", 0, 10, inf, 10, 1},
        {"maximum below minimum: kept between them", 10, 0, 20, 10, 0},
        {"maximum below minimum, inside", 10, 0, 2.5f, 2.5f, 0.75f},
        {"equal bounds", 5, 5, 9, 5, 0},
    };
    for (const auto& c : cases) {
        ValueBar bar;
        // The range goes in first, because setValue clamps against the bounds in force at that
        // moment.
        bar.setRange(c.min, c.max);
        bar.setValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.value) << c.label;
        EXPECT_FLOAT_EQ(bar.normalizedValue(), c.normalized) << c.label;
    }
}

TEST(ValueBar, ReclampsOnANewRangeRoundsWholeNumbersAndIgnoresNaN) {
    ValueBar bar;
    bar.setRange(0, 1000);
    bar.setValue(900);
    bar.setMaxValue(500);
    EXPECT_FLOAT_EQ(bar.value(), 500);
    bar.setMaxValue(1000);  // the clamp is not undone
    EXPECT_FLOAT_EQ(bar.value(), 500);
    bar.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(bar.value(), 500);
    // A NaN bound is dropped like a NaN value, so the minimum stays 0.
    bar.setMinValue(std::nanf(""));
    EXPECT_FLOAT_EQ(bar.minValue(), 0);
    bar.wholeNumbers = true;
    // 12.6 tells rounding from truncation, which would give 12.
    bar.setValue(12.6f);
    EXPECT_FLOAT_EQ(bar.value(), 13);
}

TEST(ValueBar, StretchesItsFillAndPlacesItsHandle) {
    TestScene t;
    auto& barObj = t.make("Bar");
    auto& fill = t.make("Fill", &barObj).add<Widget>();
    auto& handle = t.make("Handle", &barObj).add<Widget>();
    auto& bar = barObj.add<ValueBar>();
    bar.fillRect = Ref<Widget>(fill);
    bar.handleRect = Ref<Widget>(handle);
    bar.setRange(0, 200);
    // 50 of 200 is 0.25, so the fill spans x from 0 to 0.25 and the handle sits at its end.
    bar.setValue(50);
    EXPECT_EQ(fill.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(fill.anchorMax, (Vec2{0.25f, 1}));
    EXPECT_EQ(handle.anchorMin, (Vec2{0.25f, 0}));
    bar.direction = BarDirection::TopToBottom;
    // 150 of 200 is 0.75. Measured down from the top, where the anchor is 1, the fill reaches 1 -
    // 0.75 = 0.25.
    bar.setValue(150);
    EXPECT_EQ(fill.anchorMin, (Vec2{0, 0.25f}));
    EXPECT_EQ(fill.anchorMax, (Vec2{1, 1}));
}

TEST(Slider, RaisesValueChangedOnlyWhenTheValueDiffers) {
    Slider slider;
    slider.setRange(0, 10);
    std::vector<float> seen;
    const int id = slider.addValueChangedListener([&](float v) { seen.push_back(v); });
    slider.setValue(4);
    slider.setValue(4);     // same value
    slider.setValue(12);    // clamped to 10
    slider.setValue(15);    // still 10
    slider.setMaxValue(8);  // the range pushes the value
    // Silently moves the value to 2, so the next call is a real change: half of 0..8 is 4, which
    // is reported even though 4 was also the first value seen.
    slider.setValueWithoutNotify(2);
    slider.setNormalizedValue(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 8, 4}));
    slider.removeValueChangedListener(id);
    slider.setValue(1);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Slider, TakesItsValueFromThePointerAlongItsRect) {
    TestScene t;
    auto& canvasObj = t.make("Canvas");
    // The reference resolution equals the screen size used below, so one layout unit is one pixel.
    canvasObj.add<Canvas>().referenceResolution = {1000, 500};
    auto& obj = t.make("Volume", &canvasObj);
    auto& w = obj.add<Widget>();
    w.anchorMin = w.anchorMax = w.pivot = {0, 0};
    w.anchoredPosition = {100, 100};
    w.sizeDelta = {400, 50};  // on a 1000x500 screen: x 100..500, y 350..400
    auto& slider = obj.add<Slider>();
    slider.setRange(-1, 1);
    const Vec2 screen{1000, 500};
    struct Case {
        BarDirection dir;
        Vec2 point;
        float value;
    };
    // Traced for two cases: x 450 lies (450 - 100) / 400 = 0.875 along the bar, and -1 + 2 * 0.875
    // = 0.75. For BottomToTop, y 390 is 10 of 50 pixels above the lower edge, so 0.2 gives -0.6.
    const Case cases[] = {
        {BarDirection::LeftToRight, {300, 375}, 0},    {BarDirection::LeftToRight, {0, 375}, -1},  // left of the bar
        {BarDirection::LeftToRight, {450, 0}, 0.75f},  // off the bar vertically still drags
        {BarDirection::RightToLeft, {200, 375}, 0.5f}, {BarDirection::BottomToTop, {300, 390}, -0.6f},
        {BarDirection::TopToBottom, {300, 390}, 0.6f},
    };
    for (const auto& c : cases) {
        slider.direction = c.dir;
        // One slider serves all cases, so each result must depend on the point and direction, not
        // on the value left by the previous drag.
        slider.dragTo(screen, c.point);
        EXPECT_NEAR(slider.value(), c.value, 1e-5f)
            << static_cast<int>(c.dir) << " at " << c.point.x << "," << c.point.y;
    }
}

}  // namespace
}  // namespace vt
