#pragma once
// Mixes mono 16-bit clips playing on a fixed set of channels into the device's 16-bit stereo
// buffer, the mono mix in both channels. The game thread starts, changes and stops channels while
// the audio thread calls mix(); both hold the mixer's lock, and mix() never allocates or frees: a
// clip that ends keeps its reference until the game thread next starts or stops its channel.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vt {

class ChannelMixer {
public:
    using Clip = std::vector<std::int16_t>;

    explicit ChannelMixer(int channels);

    // The lowest free channel the clip now plays on, from its start; -1 when every channel is busy
    // or the clip is empty. The samples are shared, not copied. volume as in setVolume.
    int play(std::shared_ptr<const Clip> clip, float volume, bool loop);
    // A linear gain, clamped to 0..1.
    void setVolume(int channel, float volume);
    void stop(int channel);
    void stopAll();
    // A paused channel still counts as playing; a one-shot stops at its clip's end.
    bool playing(int channel) const;
    // Pausing holds the channels playing now, silent where they are; channels started afterwards
    // play. Resuming lets every held channel go on.
    void pauseAll(bool paused);
    int channelCount() const { return static_cast<int>(channels_.size()); }

    // Writes `frames` frames of interleaved stereo, the sum of the playing channels clamped once.
    void mix(std::int16_t* stereo, std::size_t frames);

private:
    struct Channel {
        std::shared_ptr<const Clip> clip;
        std::size_t position = 0;
        float gain = 1;
        bool loop = false;
        bool active = false;
        bool paused = false;
    };
    bool valid(int channel) const { return channel >= 0 && channel < channelCount(); }
    static float gainOf(float volume);

    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
};

}  // namespace vt
