/*
 * Reads a recipe from JSON into voices of notes and renders them as 16-bit samples. parse() checks
 * the fields, turns note tokens into frequencies through noteFrequency(), and writes its result
 * only once the whole recipe is accepted. synthesize() repeats each voice's line until the clip is
 * full and adds it into a buffer of doubles that is clamped at the end. It checks nothing itself
 * and relies on what parse() enforces: with a line of zero steps, for instance, its repeat loop
 * would not advance.
 */
#include "app/window/MusicRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vt {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxSeconds = 120;

// A missing key is accepted and leaves `out` at its default; a value that is present must be a
// finite number.
bool number(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>())) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// The phase goes from 0 to 1 over one cycle and the result stays within -1 to 1. The triangle
// gives -1 at phase 0, 0 at 0.25 and 1 at 0.5.
double wave(const std::string& kind, double phase) {
    if (kind == "square") return phase < 0.5 ? 1 : -1;
    if (kind == "triangle") return 1 - 4 * std::fabs(phase - 0.5);
    if (kind == "saw") return 2 * phase - 1;
    return std::sin(kTwoPi * phase);
}
}  // namespace

bool MusicRecipe::isMusic(const nlohmann::json& j) { return j.is_object() && j.contains("music"); }

float MusicRecipe::noteFrequency(const std::string& name) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    // The letter may be in either case, but a flat is a small b: "bb3" is B flat 3.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = semitones[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // Exactly one digit must remain, so octaves run from 0 to 9, and "C#" or "C10" is refused.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
    const int octave = name[at] - '0';
    // C4 gives 0 + 0 - 9 = -9, about 261.6 Hz; Bb2 gives -24 + 10 - 9 = -23.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

bool MusicRecipe::parse(const nlohmann::json& doc, MusicRecipe& out, std::string& error) {
    if (!isMusic(doc) || !doc["music"].is_object()) {
        error = "a music recipe is {\"music\": {\"tempo\", \"voices\": [...]}}";
        return false;
    }
    const nlohmann::json& j = doc["music"];
    MusicRecipe r;
    if (!number(j, "tempo", r.tempo, error)) return false;
    if (r.tempo < 20 || r.tempo > 400) {
        error = "\"tempo\" must be 20 to 400 beats a minute";
        return false;
    }
    if (j.contains("stepsPerBeat")) {
        if (!j["stepsPerBeat"].is_number_integer() || j["stepsPerBeat"].get<int>() < 1 ||
            j["stepsPerBeat"].get<int>() > 16) {
            error = "\"stepsPerBeat\" must be a whole number from 1 to 16";
            return false;
        }
        r.stepsPerBeat = j["stepsPerBeat"].get<int>();
    }
    if (!j.contains("voices") || !j["voices"].is_array() || j["voices"].empty()) {
        error = "\"voices\" must list at least one voice";
        return false;
    }
    for (std::size_t i = 0; i < j["voices"].size(); ++i) {
        const nlohmann::json& v = j["voices"][i];
        const std::string place = "voice " + std::to_string(i + 1) + ": ";
        Voice voice;
        if (!v.is_object() || !v.contains("notes") || !v["notes"].is_string()) {
            error = place + "needs \"notes\"";
            return false;
        }
        // A wave that is not a string becomes an empty name, which the next check refuses.
        if (v.contains("wave")) voice.wave = v["wave"].is_string() ? v["wave"].get<std::string>() : "";
        if (voice.wave != "sine" && voice.wave != "square" && voice.wave != "triangle" && voice.wave != "saw") {
            error = place + "\"wave\" must be one of sine, square, triangle, saw";
            return false;
        }
        if (!number(v, "volume", voice.volume, error) || !number(v, "attack", voice.attack, error) ||
            !number(v, "decay", voice.decay, error)) {
            error = place + error;
            return false;
        }
        if (voice.volume < 0 || voice.attack < 0 || voice.decay < 0) {
            error = place + "\"volume\", \"attack\" and \"decay\" must not be negative";
            return false;
        }
        std::istringstream tokens(v["notes"].get<std::string>());
        std::string token;
        while (tokens >> token) {
            // Each token counts one step: "C3 - . G3" becomes C3 for two steps, silence for one
            // and G3 for one, four in all.
            ++voice.steps;
            if (token == "-") {
                // A line that opens with a hold has no note to lengthen, so it gets a silence of
                // zero steps, which the increment makes one step long.
                if (voice.notes.empty()) voice.notes.push_back({0, 0});
                ++voice.notes.back().steps;
            } else if (token == ".") {
                voice.notes.push_back({0, 1});
            } else {
                const float f = noteFrequency(token);
                if (f <= 0) {
                    error = place + "'" + token + "' is not a note (C4, F#3, Bb2), '-' or '.'";
                    return false;
                }
                voice.notes.push_back({f, 1});
            }
        }
        if (voice.steps == 0) {
            error = place + "\"notes\" is empty";
            return false;
        }
        r.voices.push_back(std::move(voice));
    }
    // The length is known only when all voices are read. At tempo 120 with 2 steps a beat a step
    // is 0.25 s, so 480 steps just fit.
    if (r.seconds() > kMaxSeconds) {
        error = "the music lasts more than 120 seconds";
        return false;
    }
    out = std::move(r);
    return true;
}

float MusicRecipe::seconds() const {
    int steps = 0;
    for (const Voice& v : voices) steps = std::max(steps, v.steps);
    return static_cast<float>(steps) * stepSeconds();
}

std::vector<std::int16_t> MusicRecipe::synthesize(int sampleRate) const {
    const auto total = static_cast<std::size_t>(std::lround(static_cast<double>(seconds()) * sampleRate));
    std::vector<double> mix(total, 0.0);
    const double step = static_cast<double>(stepSeconds());
    const double release = 0.012;  // each note fades out at its end, so nothing clicks
    for (const Voice& v : voices) {
        const double lineSeconds = v.steps * step;
        // The tolerance keeps rounding in the repeated sums from starting another pass at the very
        // end of the clip.
        for (double lineStart = 0; lineStart < total / static_cast<double>(sampleRate) - 1e-9;
             lineStart += lineSeconds) {
            double at = lineStart;
            for (const Note& n : v.notes) {
                const double length = n.steps * step;
                if (n.frequency > 0) {
                    const auto first = static_cast<std::size_t>(std::lround(at * sampleRate));
                    const auto count = static_cast<std::size_t>(std::lround(length * sampleRate));
                    double phase = 0;
                    // The second test cuts a note at the clip's end, as when a line of 4 steps
                    // repeats under one of 6.
                    for (std::size_t k = 0; k < count && first + k < total; ++k) {
                        const double t = static_cast<double>(k) / sampleRate;
                        phase += n.frequency / sampleRate;
                        phase -= std::floor(phase);
                        // The level rises in a straight line over the attack, falls exponentially
                        // with the decay, then fades over the last 12 ms. With an attack of 0.01
                        // s, the sample at 0.005 s is at half level. Zero attack or decay skips
                        // that stage, which also avoids dividing by zero.
                        double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
                        if (v.decay > 0) env *= std::exp(-t / v.decay);
                        env *= std::min(1.0, (length - t) / release);
                        mix[first + k] += wave(v.wave, phase) * env * v.volume;
                    }
                }
                at += length;
            }
        }
    }
    // Voices that add up beyond full scale are clipped before the conversion, so a loud mix cannot
    // overflow the 16-bit range.
    std::vector<std::int16_t> out(total);
    for (std::size_t i = 0; i < total; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    return out;
}

}  // namespace vt
