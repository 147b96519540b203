/*
 * Channels are slots of a vector sized once at construction, and a channel number is an index into
 * it. play() claims a slot, mix() advances it block by block, and the clip's end or stop() frees
 * it. The active flag, not the clip pointer, marks a slot as taken. Numbers are reused, so an old
 * one may reach a later clip.
 */
#include "app/window/ChannelMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vt {

// A negative count becomes zero before the cast, which would otherwise wrap to a huge size.
ChannelMixer::ChannelMixer(int channels) : channels_(static_cast<std::size_t>(std::max(channels, 0))) {}

// NaN fails the comparison and so gives silence.
float ChannelMixer::gainOf(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

int ChannelMixer::play(std::shared_ptr<const Clip> clip, float volume, bool loop) {
    if (!clip || clip->empty()) return -1;
    // Declared before the lock, so destroyed after it.
    std::shared_ptr<const Clip> released;  // a finished clip's reference, let go outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.active) continue;
        released = std::exchange(c.clip, std::move(clip));
        c.position = 0;
        c.gain = gainOf(volume);
        c.loop = loop;
        c.paused = false;
        c.active = true;
        return static_cast<int>(i);
    }
    return -1;
}

void ChannelMixer::setVolume(int channel, float volume) {
    // Checked without the lock, since the vector's size never changes.
    if (!valid(channel)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    channels_[static_cast<std::size_t>(channel)].gain = gainOf(volume);
}

void ChannelMixer::stop(int channel) {
    if (!valid(channel)) return;
    std::shared_ptr<const Clip> released;
    std::lock_guard<std::mutex> lock(mutex_);
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.active = false;
    released = std::move(c.clip);
}

void ChannelMixer::stopAll() {
    // Locks once per channel, so a mix() may run between two stops.
    for (int i = 0; i < channelCount(); ++i) stop(i);
}

bool ChannelMixer::playing(int channel) const {
    if (!valid(channel)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_[static_cast<std::size_t>(channel)].active;
}

void ChannelMixer::pauseAll(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Channel& c : channels_)
        if (c.active || !paused) c.paused = paused;
}

void ChannelMixer::mix(std::int16_t* stereo, std::size_t frames) {
    constexpr std::size_t kBlock = 256;
    std::array<float, kBlock> sum{};
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t done = 0; done < frames; done += kBlock) {
        const std::size_t n = std::min(kBlock, frames - done);
        std::fill_n(sum.begin(), n, 0.0f);
        for (Channel& c : channels_) {
            if (!c.active || c.paused) continue;
            const Clip& clip = *c.clip;
            for (std::size_t i = 0; i < n;) {
                // A looping 100-sample clip fills a 256-frame block in runs of 100, 100 and 56.
                // play() refuses empty clips, whose zero-length runs would never end.
                const std::size_t run = std::min(n - i, clip.size() - c.position);
                const std::int16_t* from = clip.data() + c.position;
                for (std::size_t k = 0; k < run; ++k) sum[i + k] += c.gain * static_cast<float>(from[k]);
                i += run;
                c.position += run;
                if (c.position < clip.size()) continue;
                c.position = 0;
                if (!c.loop) {
                    c.active = false;
                    // The rest of the block gets nothing from this channel.
                    break;
                }
            }
        }
        std::int16_t* out = stereo + 2 * done;
        for (std::size_t i = 0; i < n; ++i) {
            // Two samples of 30000 at full gain sum to 60000 and come out as 32767.
            const auto v = static_cast<std::int16_t>(std::lrint(std::clamp(sum[i], -32768.0f, 32767.0f)));
            out[2 * i] = v;
            out[2 * i + 1] = v;
        }
    }
}

}  // namespace vt
