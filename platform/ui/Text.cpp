/*
 * Registers a label's text, look and placement as its fields; the alignment has traits that store
 * it by name.
 */
#include "platform/ui/Text.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("font", &Text::font)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("shadow", &Text::shadow);
}

}  // namespace vt
