/*
 * Binds a mesh's fields to names through a type builder.
 */
#include "platform/render/Mesh.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

// Opacity is left out because the running game sets it.
void Mesh::describe(TypeBuilder<Mesh>& t) {
    t.field("shape", &Mesh::shape)
        .field("color", &Mesh::color)
        .field("glow", &Mesh::glow)
        .field("size", &Mesh::size)
        .field("center", &Mesh::center)
        .field("castShadows", &Mesh::castShadows)
        .field("visible", &Mesh::visible);
}

}  // namespace vt
