#pragma once
// The audio output of the window: every audio source's clip plays on the sound device, at the
// source's volume times the gain of its mixer group and of the master group. Group gains come
// from the engine's audio mixer when there is one (its exposed parameters, in decibels), else from
// levels set here; 0 dB is full volume, minus infinity silence. A one-shot source
// that starts over keeps its earlier voices ringing out (a few at most); a loop has one voice.
// A voice asked for begins at the next refresh, not at once: a scene's sounds are asked for while
// it is built, before its start hooks have set the mixer to the player's stored levels, and would
// otherwise sound for the whole first frame at full volume.
// The output keeps a record of the voices each clip started, for checks of what a run sounded
// like.
#include "platform/audio/AudioOutput.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class AudioMixer;
class SoundDevice;

class MixerAudioOutput : public AudioOutput {
public:
    static constexpr const char* kMasterGroup = "Master";
    static constexpr std::size_t kVoicesPerSource = 4;

    struct ClipRecord {
        int voicesStarted = 0;  // times the clip began on a voice
        int mostVoices = 0;     // the most voices it had at once
    };

    explicit MixerAudioOutput(SoundDevice& device) : device_(device) {}

    void started(const AudioSource& source) override;
    void stopped(const AudioSource& source) override;
    std::optional<float> clipLength(const std::string& clip) const override;

    // The mixer whose groups the sounds follow; null: the levels set here.
    void setMixer(const AudioMixer* mixer) { mixer_ = mixer; }
    // A group's level in decibels; groups never set play at 0 dB.
    void setGroupDecibels(const std::string& group, float decibels);
    float groupDecibels(const std::string& group) const;
    // The linear gain a source of this group plays at, master included.
    float gainFor(const std::string& group) const;
    static float decibelsToGain(float decibels);

    // Starts the voices asked for since the last refresh, then applies changed volumes and group
    // levels to the sounds playing now (once a frame, before drawing).
    void refresh();
    // Voices asked for and not yet begun.
    std::size_t waitingCount() const { return waiting_.size(); }
    // Sources with at least one voice sounding, and all their voices.
    std::size_t playingCount() const { return playing_.size(); }
    std::size_t voiceCount() const;
    // What a clip did since the output was made (all zero for a clip never heard).
    ClipRecord record(const std::string& clip) const;

private:
    SoundDevice& device_;
    const AudioMixer* mixer_ = nullptr;
    std::map<std::string, float> groups_;
    void begin(const AudioSource& source);
    void releaseChannel(int channel);
    void noteVoices(const std::string& clip);

    std::vector<const AudioSource*> waiting_;                 // in the order they were asked for
    std::map<const AudioSource*, std::vector<int>> playing_;  // voices, oldest first
    std::map<std::string, ClipRecord> records_;
};

}  // namespace vt
