#include "platform/audio/SilentAudioOutput.h"

namespace vt {

std::optional<float> SilentAudioOutput::clipLength(const std::string& clip) const {
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vt
