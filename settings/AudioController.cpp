/*
 * Ties the options screen's buttons and sliders to the active audio profile. onCreate hands the
 * profile to Settings, and the later calls go through Settings and not m_profiles, so they act on
 * whichever profile was made active last.
 */
#include "settings/AudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "settings/Settings.h"
#include "settings/SoundSliders.h"

namespace vt {

// Also false while no profile is active, so a caller may use Settings::profile straight after a
// true result.
bool AudioController::activeHasMixer() { return Settings::profile && Settings::profile->AudioMixer; }

void AudioController::onCreate() {
    if (!m_profiles) return;
    // The profile outlives scenes; its levels belong in this engine's store.
    m_profiles->useStore(engine().sharedService<PreferenceStore>());
    m_profiles->SetProfile(m_profiles);
}

void AudioController::onStart() {
    if (activeHasMixer()) Settings::profile->GetAudioLevels();
}

void AudioController::playClick() {
    if (AudioSource* click = buttonEffect.get()) click->play();
}

void AudioController::ApplyChanges() {
    if (activeHasMixer()) Settings::profile->SaveAudioLevels();
    playClick();
}

void AudioController::CancelChanges() {
    // Reloads every channel, so one that has no slider in m_VolumeSliders is put back too.
    if (activeHasMixer()) Settings::profile->GetAudioLevels();
    for (const Ref<SoundSliders>& s : m_VolumeSliders)
        if (SoundSliders* slider = s.get()) slider->ResetSliderValue();
    playClick();
}

void AudioController::describe(TypeBuilder<AudioController>& t) {
    t.field("m_profiles", &AudioController::m_profiles)
        .field("m_VolumeSliders", &AudioController::m_VolumeSliders)
        .field("buttonEffect", &AudioController::buttonEffect)
        .op("ApplyChanges", &AudioController::ApplyChanges)
        .op("CancelChanges", &AudioController::CancelChanges);
}

}  // namespace vt
