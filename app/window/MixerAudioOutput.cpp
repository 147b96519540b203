/*
 * Turns requests to sound a source into voices on the device and remembers which channels belong
 * to which source. A request only joins a queue; refresh() drains it through begin(), then drops
 * the channels that have finished and sets the volume of the rest again. The queue and the map
 * both hold plain pointers that refresh() follows, so a source has to be reported to stopped(),
 * which clears it from both, before it is destroyed.
 */
#include "app/window/MixerAudioOutput.h"

#include "app/window/SoundDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vt {

float MixerAudioOutput::decibelsToGain(float db) { return AudioMixer::decibelsToGain(db); }

void MixerAudioOutput::setGroupDecibels(const std::string& group, float db) { groups_[group] = db; }

float MixerAudioOutput::groupDecibels(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 0.0f : it->second;
}

// A mixer's answer is taken whole and the levels in groups_ are then ignored. Without one, an
// empty name or the master group itself takes the master gain once, not squared.
float MixerAudioOutput::gainFor(const std::string& group) const {
    if (mixer_) return mixer_->gainFor(group);
    float gain = decibelsToGain(groupDecibels(kMasterGroup));
    if (!group.empty() && group != kMasterGroup) gain *= decibelsToGain(groupDecibels(group));
    return gain;
}

void MixerAudioOutput::started(const AudioSource& source) { waiting_.push_back(&source); }

void MixerAudioOutput::begin(const AudioSource& source) {
    auto mine = playing_.find(&source);
    if (mine != playing_.end()) {
        std::vector<int>& voices = mine->second;
        // A loop has one voice; a one-shot lets a few earlier ones ring out.
        const std::size_t keep = source.loop ? 0 : kVoicesPerSource - 1;
        // A one-shot keeps its three newest voices here, so the one started below makes four.
        while (voices.size() > keep) {
            device_.stop(voices.front());
            voices.erase(voices.begin());
        }
    }
    const int channel = device_.play(source.clip, source.volume * gainFor(source.mixerGroup), source.loop);
    // A negative channel means no voice began. The warning comes once per clip name, and not when
    // the device has the clip.
    if (channel < 0) {
        static std::set<std::string> warned;
        if (!source.clip.empty() && !device_.hasClip(source.clip) && warned.insert(source.clip).second)
            Log::warning("No sound clip named '" + source.clip + "'");
        return;
    }
    // This has to come before the push: the device may reuse a channel whose finished voice is
    // still listed, and two owners would both set its volume or stop it. It may also erase this
    // source's own entry, so the map is looked up afresh below.
    releaseChannel(channel);
    playing_[&source].push_back(channel);
    ++records_[source.clip].voicesStarted;
    noteVoices(source.clip);
}

// A channel now playing a new voice no longer belongs to the source it played for earlier.
void MixerAudioOutput::releaseChannel(int channel) {
    for (auto it = playing_.begin(); it != playing_.end();) {
        auto& voices = it->second;
        voices.erase(std::remove(voices.begin(), voices.end(), channel), voices.end());
        it = voices.empty() ? playing_.erase(it) : std::next(it);
    }
}

// Several sources can play the same clip, so the count is summed over all of them.
void MixerAudioOutput::noteVoices(const std::string& clip) {
    int sounding = 0;
    for (const auto& [source, voices] : playing_)
        if (source->clip == clip) sounding += static_cast<int>(voices.size());
    ClipRecord& r = records_[clip];
    r.mostVoices = std::max(r.mostVoices, sounding);
}

void MixerAudioOutput::stopped(const AudioSource& source) {
    // A source can be queued more than once; all its entries go, so a sound stopped before the
    // next refresh does not begin.
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &source), waiting_.end());
    auto it = playing_.find(&source);
    if (it == playing_.end()) return;
    for (int channel : it->second) device_.stop(channel);
    playing_.erase(it);
}

std::size_t MixerAudioOutput::voiceCount() const {
    std::size_t n = 0;
    for (const auto& [source, voices] : playing_) n += voices.size();
    return n;
}

MixerAudioOutput::ClipRecord MixerAudioOutput::record(const std::string& clip) const {
    auto it = records_.find(clip);
    return it == records_.end() ? ClipRecord{} : it->second;
}

std::optional<float> MixerAudioOutput::clipLength(const std::string& clip) const {
    if (!device_.hasClip(clip)) return std::nullopt;
    return device_.clipLength(clip);
}

void MixerAudioOutput::refresh() {
    // begin() may not add to the list it is walking.
    std::vector<const AudioSource*> due;
    due.swap(waiting_);
    for (const AudioSource* source : due) begin(*source);
    for (auto it = playing_.begin(); it != playing_.end();) {
        auto& voices = it->second;
        voices.erase(std::remove_if(voices.begin(), voices.end(), [&](int c) { return !device_.playing(c); }),
                     voices.end());
        if (voices.empty()) {
            it = playing_.erase(it);
            continue;
        }
        for (int channel : voices) device_.setVolume(channel, it->first->volume * gainFor(it->first->mixerGroup));
        ++it;
    }
}

}  // namespace vt
