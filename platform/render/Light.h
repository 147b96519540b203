#pragma once
// The sun: a directional light shining along its object's forward axis, with the scene's ambient
// light and the sky and fog around the view.
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Light : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    Color ambientColor{0.55f, 0.6f, 0.7f, 1};
    float ambientIntensity = 0.45f;
    bool shadows = true;
    // How far around the view the sun's shadows reach, in world units.
    float shadowDistance = 60;

    Color skyTop{0.25f, 0.5f, 0.9f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 60;  // distance where fog begins; 0 with fogEnd 0 turns fog off
    float fogEnd = 250;   // distance where only the fog colour is left

    static void describe(TypeBuilder<Light>& t);
};

}  // namespace vt
