#pragma once
// Where audio sources send their sound. The window provides a real output as a service
// (engine.provide<AudioOutput>(...)); without one, sources use a silent output. An output may keep
// the sources it was told about until it is told they stopped: a source always says so before it
// goes away.
#include <optional>
#include <string>

namespace vt {

class AudioSource;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The source (re)started its clip from the beginning; read its clip, volume, loop and group.
    // A one-shot clip that starts over may keep its earlier voice ringing out; a loop replaces it.
    virtual void started(const AudioSource& source) = 0;
    // The source was stopped, deactivated or removed.
    virtual void stopped(const AudioSource& source) = 0;
    // The length of a clip in seconds, when the output knows the clip.
    virtual std::optional<float> clipLength(const std::string& clip) const = 0;
};

}  // namespace vt
