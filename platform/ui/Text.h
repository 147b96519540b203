#pragma once
// A text label drawn in its object's widget rectangle.
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/EnumField.h"

#include <string>

namespace vt {

// The order matters: each enumerator's number is its index in kTextAlignmentNames, so MiddleCenter
// is 4 and pairs with entry 4, "middleCenter". Insert or move entries in both lists together.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

namespace detail {
inline constexpr const char* kTextAlignmentNames[] = {
    "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
    "middleRight", "lowerLeft",   "lowerCenter", "lowerRight",
};
}  // namespace detail

// The 9 is the length of the name table and has to grow with it.
template <>
struct FieldTraits<TextAlignment> : EnumField<TextAlignment, detail::kTextAlignmentNames, 9> {
    static const char* typeName() { return "TextAlignment"; }
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 14;  // in canvas units
    std::string font;     // empty: the default font
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    Color shadow{0, 0, 0, 0};  // drawn a little down and to the right under the text; clear: none

    static void describe(TypeBuilder<Text>& t);
};

}  // namespace vt
