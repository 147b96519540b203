/*
 * Keeps one entry per source, stamped with a running number at each start, so the list of sounds
 * can be filtered and put in start order on demand.
 */
#include "platform/audio/SilentAudioOutput.h"

#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace vt {

void SilentAudioOutput::started(const AudioSource& source) {
    // A source that starts again replaces its own entry and takes a new number, so it moves to the
    // end of the order.
    playing_[&source] = {{source.clip, source.mixerGroup, source.loop}, ++started_};
}

void SilentAudioOutput::stopped(const AudioSource& source) { playing_.erase(&source); }

std::optional<float> SilentAudioOutput::clipLength(const std::string& clip) const {
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

std::vector<SilentAudioOutput::Playing> SilentAudioOutput::playing() const {
    std::vector<const std::pair<const AudioSource* const, Entry>*> live;
    for (const auto& entry : playing_)
        if (entry.first->isPlaying()) live.push_back(&entry);
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->second.order < b->second.order; });
    std::vector<Playing> out;
    out.reserve(live.size());
    for (auto* e : live) out.push_back(e->second.what);
    return out;
}

}  // namespace vt
