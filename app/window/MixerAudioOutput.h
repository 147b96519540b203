#pragma once
// The audio output of the window: every audio source's clip plays on the sound device, at the
// source's volume times the gain of its mixer group and of the master group. Group gains come
// from parameters in decibels (0 dB is full volume; minus infinity is silence).
#include "platform/audio/AudioOutput.h"

#include <map>
#include <optional>
#include <string>

namespace vt {

class SoundDevice;

class MixerAudioOutput : public AudioOutput {
public:
    static constexpr const char* kMasterGroup = "Master";

    explicit MixerAudioOutput(SoundDevice& device) : device_(device) {}

    void started(const AudioSource& source) override;
    void stopped(const AudioSource& source) override;
    std::optional<float> clipLength(const std::string& clip) const override;

    // A group's level in decibels; groups never set play at 0 dB.
    void setGroupDecibels(const std::string& group, float decibels);
    float groupDecibels(const std::string& group) const;
    // The linear gain a source of this group plays at, master included.
    float gainFor(const std::string& group) const;
    static float decibelsToGain(float decibels);

    // Applies changed volumes and group levels to the sounds playing now (once a frame).
    void refresh();
    std::size_t playingCount() const { return playing_.size(); }

private:
    SoundDevice& device_;
    std::map<std::string, float> groups_;
    std::map<const AudioSource*, int> playing_;
};

}  // namespace vt
