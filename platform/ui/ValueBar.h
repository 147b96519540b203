#pragma once
// A bar showing a value between a minimum and a maximum. The value always stays within the two
// bounds (when the maximum lies below the minimum, between them the other way round) and is
// reported as a normalised value from 0 at the minimum to 1 at the maximum.
//
// The bar stretches an optional fill widget (and places an optional handle widget) along its
// direction, so that a renderer only draws plain widgets.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/EnumField.h"

namespace vt {

class Widget;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace detail {
inline constexpr const char* kBarDirectionNames[] = {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"};
}  // namespace detail

template <>
struct FieldTraits<BarDirection> : EnumField<BarDirection, detail::kBarDirectionNames, 4> {
    static const char* typeName() { return "BarDirection"; }
};

class ValueBar : public Component {
public:
    bool wholeNumbers = false;  // values are rounded to whole numbers
    BarDirection direction = BarDirection::LeftToRight;
    Ref<Widget> fillRect;
    Ref<Widget> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return constrain(value_); }
    // 0 at the minimum, 1 at the maximum; 0 when both bounds are equal.
    float normalizedValue() const;

    // A value that is not a number is ignored; others are rounded (whole numbers) and kept
    // within the bounds. Raises the value-changed event when the kept value differs.
    void setValue(float v) { apply(v, true); }
    void setValueWithoutNotify(float v) { apply(v, false); }
    void setNormalizedValue(float t);
    // A bound that is not finite is ignored; the value is kept within the new bounds.
    void setMinValue(float v) { setRange(v, max_); }
    void setMaxValue(float v) { setRange(min_, v); }
    void setRange(float minValue, float maxValue);

    static void describe(TypeBuilder<ValueBar>& t);

protected:
    // The fields of a bar, for types built on it.
    template <class T>
    static void describeBar(TypeBuilder<T>& t) {
        t.field("minValue", static_cast<float T::*>(&ValueBar::min_))
            .field("maxValue", static_cast<float T::*>(&ValueBar::max_))
            .field("value", static_cast<float T::*>(&ValueBar::value_))
            .field("wholeNumbers", static_cast<bool T::*>(&ValueBar::wholeNumbers))
            .field("direction", static_cast<BarDirection T::*>(&ValueBar::direction))
            .field("fillRect", static_cast<Ref<Widget> T::*>(&ValueBar::fillRect))
            .field("handleRect", static_cast<Ref<Widget> T::*>(&ValueBar::handleRect));
    }

    void onAdded() override;
    virtual void valueChanged(float /*value*/) {}

private:
    float constrain(float v) const;
    void apply(float v, bool notify);
    void updateVisuals();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace vt
