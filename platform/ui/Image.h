#pragma once
// A filled rectangle in its object's widget rectangle: a plain colour, or a sprite tinted by it.
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Image : public Component {
public:
    Color color = Color::white();
    // A sprite or shape name for the renderer; empty: a plain rectangle.
    std::string sprite;

    static void describe(TypeBuilder<Image>& t);
};

}  // namespace vt
