#pragma once
// A hit made visible: flash() lights every mesh under the object towards the flash colour for a
// moment, fading out over `duration` seconds of frames. Weapons call it on what they hit.
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class HitFlash : public Component {
public:
    Color color = Color::white();
    float duration = 0.12f;
    float strength = 0.8f;  // how far a fresh hit moves the meshes' colour towards `color`

    void flash();
    // Between 0 (no flash) and `strength`, right after a hit.
    float level() const;
    int flashes() const { return live_.flashes; }
    void advance(float dt);

    static void describe(TypeBuilder<HitFlash>& t);

protected:
    void onAdded() override;
    void onRemoved() override;

private:
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        float left = 0;
        int flashes = 0;
        bool registered = false;
    };
    Live live_;
};

}  // namespace vt
