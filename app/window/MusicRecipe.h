#pragma once
// A looping piece of music made from a recipe: voices that each play a line of notes on one wave
// over the same beat, mixed into one clip whose end joins its start, e.g.
//   {"music": {"tempo": 120, "stepsPerBeat": 2, "voices": [
//      {"wave": "triangle", "volume": 0.3, "attack": 0.01, "decay": 0.4,
//       "notes": "C3 - G3 - A3 - E3 -"},
//      {"wave": "square", "volume": 0.1, "decay": 0.15, "notes": "e5 g5 . c6 . . b5 ."}]}}
// Every token of "notes" lasts one step: a note name (C4, F#3, Bb2; the octave as in scientific
// pitch, A4 = 440 Hz), "-" holds the note before it one step longer, "." is silence. A voice whose
// line is shorter than the longest repeats it. The clip lasts as long as the longest line.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vt {

struct MusicRecipe {
    struct Note {
        float frequency = 0;  // 0: silence
        int steps = 1;
    };
    struct Voice {
        std::string wave = "sine";
        float volume = 0.3f;
        float attack = 0.01f;
        float decay = 0;  // seconds to fall to about a third; 0: held
        std::vector<Note> notes;
        int steps = 0;  // the line's length in steps
    };
    float tempo = 120;  // beats a minute
    int stepsPerBeat = 2;
    std::vector<Voice> voices;

    // Whether the JSON is a music recipe rather than a single sound's.
    static bool isMusic(const nlohmann::json& j);
    // False with a reason for a recipe that cannot be played (unknown wave or note, no notes,
    // a tempo outside 20..400, a clip longer than 120 s).
    static bool parse(const nlohmann::json& j, MusicRecipe& out, std::string& error);
    // The frequency of a note name, or 0 when the name is not one.
    static float noteFrequency(const std::string& name);
    float stepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    float seconds() const;
    // Signed 16-bit samples at the given rate, mono.
    std::vector<std::int16_t> synthesize(int sampleRate) const;
};

}  // namespace vt
