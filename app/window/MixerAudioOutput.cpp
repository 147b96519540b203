#include "app/window/MixerAudioOutput.h"

#include "app/window/SoundDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

#include <cmath>
#include <set>

namespace vt {

float MixerAudioOutput::decibelsToGain(float db) {
    if (std::isnan(db)) return 1;
    if (db == -INFINITY) return 0;
    return std::pow(10.0f, db / 20.0f);
}

void MixerAudioOutput::setGroupDecibels(const std::string& group, float db) { groups_[group] = db; }

float MixerAudioOutput::groupDecibels(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 0.0f : it->second;
}

float MixerAudioOutput::gainFor(const std::string& group) const {
    float gain = decibelsToGain(groupDecibels(kMasterGroup));
    if (!group.empty() && group != kMasterGroup) gain *= decibelsToGain(groupDecibels(group));
    return gain;
}

void MixerAudioOutput::started(const AudioSource& source) {
    stopped(source);
    const int channel = device_.play(source.clip, source.volume * gainFor(source.mixerGroup), source.loop);
    if (channel < 0) {
        static std::set<std::string> warned;
        if (!source.clip.empty() && !device_.hasClip(source.clip) && warned.insert(source.clip).second)
            Log::warning("No sound clip named '" + source.clip + "'");
        return;
    }
    // A channel now playing this clip no longer belongs to a source it played for earlier.
    for (auto it = playing_.begin(); it != playing_.end();)
        it = it->second == channel ? playing_.erase(it) : std::next(it);
    playing_[&source] = channel;
}

void MixerAudioOutput::stopped(const AudioSource& source) {
    auto it = playing_.find(&source);
    if (it == playing_.end()) return;
    device_.stop(it->second);
    playing_.erase(it);
}

std::optional<float> MixerAudioOutput::clipLength(const std::string& clip) const {
    if (!device_.hasClip(clip)) return std::nullopt;
    return device_.clipLength(clip);
}

void MixerAudioOutput::refresh() {
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (!device_.playing(it->second)) {
            it = playing_.erase(it);
            continue;
        }
        device_.setVolume(it->second, it->first->volume * gainFor(it->first->mixerGroup));
        ++it;
    }
}

}  // namespace vt
