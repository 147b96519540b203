#pragma once
// A primitive shape drawn at its object's transform, with a colour and an optional glow.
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

    static void describe(TypeBuilder<Mesh>& t);
};

}  // namespace vt
