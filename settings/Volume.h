#pragma once
// One volume channel of an audio profile: its name (also the mixer parameter it drives and the
// tail of its preference key), the applied level and the level being edited and heard.
#include <string>

namespace vt {

struct Volume {
    std::string name;
    float volume = 1.0f;
    float tempVolume = 1.0f;
};

}  // namespace vt
