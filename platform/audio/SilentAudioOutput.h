#pragma once
// The headless audio output: plays nothing. It knows the lengths of the clips it was told about,
// so that sources of those clips play for as long as the clip would.
#include "platform/audio/AudioOutput.h"

#include <map>

namespace vt {

class SilentAudioOutput : public AudioOutput {
public:
    void setClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

    void started(const AudioSource&) override {}
    void stopped(const AudioSource&) override {}
    std::optional<float> clipLength(const std::string& clip) const override;

private:
    std::map<std::string, float> lengths_;
};

}  // namespace vt
