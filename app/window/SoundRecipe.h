#pragma once
// A short sound made from a recipe instead of a recorded file, e.g.
//   {"wave": "square", "freq": 440, "freqEnd": 220, "duration": 0.1, "volume": 0.5,
//    "attack": 0.005, "decay": 0.05}
// wave: sine, square, triangle, saw or noise; freqEnd slides the pitch over the sound; decay is
// the time in seconds over which the sound falls to about a third (0: no fall).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vt {

struct SoundRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float frequency = 440;
    float frequencyEnd = -1;  // below 0: the same as frequency
    float duration = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f;
    float decay = 0;

    // False with a reason for a recipe that cannot be played (bad wave, duration outside
    // 0..10 s, negative values).
    static bool parse(const nlohmann::json& j, SoundRecipe& out, std::string& error);
    // Signed 16-bit samples at the given rate, mono.
    std::vector<std::int16_t> synthesize(int sampleRate) const;
};

}  // namespace vt
