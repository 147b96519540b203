/*
 * Keeps a bar's value within its bounds and moves the fill and handle widgets to match. Changes
 * from code constrain the value, refresh the widgets and only then raise valueChanged, so a
 * handler sees the bar up to date. Scene fields are stored directly, so onAdded brings them into
 * line, without raising the event.
 */
#include "platform/ui/ValueBar.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace vt {

// Clamping comes last, so the bounds win over rounding. The smaller bound is picked first because
// reversed bounds are allowed and std::clamp needs low before high.
float ValueBar::constrain(float v) const {
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

float ValueBar::normalizedValue() const {
    const float span = max_ - min_;
    // Two finite bounds can lie so far apart that their difference overflows to infinity.
    if (span == 0 || !std::isfinite(span)) return 0;
    // The signed span makes reversed bounds work: from 10 to 0, a value of 7.5 gives -2.5 / -10 =
    // 0.25.
    return std::clamp((value() - min_) / span, 0.0f, 1.0f);
}

void ValueBar::apply(float v, bool notify) {
    if (std::isnan(v)) return;
    // Compared through value(), which constrains, so turning wholeNumbers on with 2.4 stored and
    // then setting 2 raises no event.
    const float before = value();
    value_ = constrain(v);
    updateVisuals();
    if (notify && value_ != before) valueChanged(value_);
}

void ValueBar::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    t = std::clamp(t, 0.0f, 1.0f);
    setValue(min_ + (max_ - min_) * t);
}

void ValueBar::setRange(float minValue, float maxValue) {
    // One bad bound rejects the pair, so both old bounds stay.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    const float before = value();
    min_ = minValue;
    max_ = maxValue;
    value_ = constrain(value_);
    updateVisuals();
    if (value_ != before) valueChanged(value_);
}

void ValueBar::onAdded() {
    // Scene files set the fields one by one; bring them together once the bar is built.
    if (!std::isfinite(min_)) min_ = 0;
    if (!std::isfinite(max_)) max_ = 1;
    if (std::isnan(value_)) value_ = min_;
    value_ = constrain(value_);
    updateVisuals();
}

// Anchor y counts upwards, against screen y: a top-to-bottom bar at t = 0.25 fills from 0.75 to 1.
void ValueBar::updateVisuals() {
    const float t = normalizedValue();
    if (Widget* fill = fillRect.get()) {
        switch (direction) {
            case BarDirection::LeftToRight:
                fill->anchorMin = {0, 0};
                fill->anchorMax = {t, 1};
                break;
            case BarDirection::RightToLeft:
                fill->anchorMin = {1 - t, 0};
                fill->anchorMax = {1, 1};
                break;
            case BarDirection::BottomToTop:
                fill->anchorMin = {0, 0};
                fill->anchorMax = {1, t};
                break;
            case BarDirection::TopToBottom:
                fill->anchorMin = {0, 1 - t};
                fill->anchorMax = {1, 1};
                break;
        }
    }
    // Both anchors are equal along the bar, marking a point that the handle follows, and span it
    // fully across.
    if (Widget* handle = handleRect.get()) {
        switch (direction) {
            case BarDirection::LeftToRight:
                handle->anchorMin = {t, 0};
                handle->anchorMax = {t, 1};
                break;
            case BarDirection::RightToLeft:
                handle->anchorMin = {1 - t, 0};
                handle->anchorMax = {1 - t, 1};
                break;
            case BarDirection::BottomToTop:
                handle->anchorMin = {0, t};
                handle->anchorMax = {1, t};
                break;
            case BarDirection::TopToBottom:
                handle->anchorMin = {0, 1 - t};
                handle->anchorMax = {1, 1 - t};
                break;
        }
    }
}

void ValueBar::describe(TypeBuilder<ValueBar>& t) { describeBar(t); }

}  // namespace vt
