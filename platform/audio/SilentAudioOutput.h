#pragma once
// The headless audio output: plays nothing, but keeps which clips are playing through which mixer
// group, so that runs and tests can tell what a player would hear. It knows the lengths of the
// clips it was told about, so that sources of those clips play for as long as the clip would.
#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt {

class SilentAudioOutput : public AudioOutput {
public:
    struct Playing {
        std::string clip;
        std::string group;  // as the source names it; empty: the mixer's default
        bool loop = false;
    };

    void setClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

    void started(const AudioSource& source) override;
    void stopped(const AudioSource& source) override;
    std::optional<float> clipLength(const std::string& clip) const override;

    // Looping sounds and those still within their clip's length, in the order they started.
    std::vector<Playing> playing() const;

private:
    struct Entry {
        Playing what;
        std::uint64_t order = 0;
    };
    std::map<std::string, float> lengths_;
    std::map<const AudioSource*, Entry> playing_;
    std::uint64_t started_ = 0;
};

}  // namespace vt
