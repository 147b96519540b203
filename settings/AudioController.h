#pragma once
// The options screen's audio behaviour: makes its profile the active one at creation, loads the
// stored levels at start, and applies or cancels what the sliders changed (apply and cancel
// buttons call ApplyChanges and CancelChanges).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "settings/Profiles.h"

#include <memory>
#include <vector>

namespace vt {

class AudioSource;
class SoundSliders;

class AudioController : public Behaviour {
public:
    std::shared_ptr<Profiles> m_profiles;
    Ref<AudioSource> buttonEffect;

    void onCreate() override;
    void onStart() override;

    void ApplyChanges();
    void CancelChanges();

    static void describe(TypeBuilder<AudioController>& t);

private:
    // The sliders reset on cancel; filled by the scene.
    std::vector<Ref<SoundSliders>> m_VolumeSliders;
    static bool activeHasMixer();
    void playClick();
};

}  // namespace vt
