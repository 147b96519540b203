#pragma once
// A primitive shape drawn at its object's transform, with a colour, an optional glow and an
// opacity that the game may lower while it runs.
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/render/MeshShape.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Mesh : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Color color{1, 1, 1, 1};
    // Light of its own, in multiples of the colour: 0 is none; glowing shapes ignore shade and fog.
    float glow = 0;
    // Multiplies the shape's base size (see MeshShape) before the object's scale.
    Vec3 size{1, 1, 1};
    // Offset of the shape's centre in the object's own axes.
    Vec3 center{0, 0, 0};
    bool castShadows = true;
    bool visible = true;
    // Multiplies the colour's alpha when drawn: 1 solid, lower see-through. Set while the game
    // runs (a fade, a ghost), never by a scene file. A solid mesh with a lowered opacity keeps
    // casting its shadow: only its look changes, not what stands there.
    float opacity = 1;

    static void describe(TypeBuilder<Mesh>& t);
};

}  // namespace vt
