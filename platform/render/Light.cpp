/*
 * Binds every public data member of the sun's component to a name through the type builder it is
 * handed.
 */
#include "platform/render/Light.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

// Each name is a literal separate from its member pointer, so renaming a member leaves its string
// unchanged.
void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor)
        .field("ambientIntensity", &Light::ambientIntensity)
        .field("shadows", &Light::shadows)
        .field("shadowDistance", &Light::shadowDistance)
        .field("skyTop", &Light::skyTop)
        .field("skyHorizon", &Light::skyHorizon)
        .field("fogColor", &Light::fogColor)
        .field("fogStart", &Light::fogStart)
        .field("fogEnd", &Light::fogEnd);
}

}  // namespace vt
