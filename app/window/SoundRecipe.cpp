/*
 * Turns a JSON sound recipe into mono 16-bit samples. parse() fills in and checks the fields, then
 * synthesize() steps an oscillator through the sound and shapes each sample with an attack, a
 * decay and a closing fade. synthesize() does not check the fields again and relies on the ranges
 * parse() enforces, such as a duration above 0 and at most 10 seconds.
 */
#include "app/window/SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace vt {

namespace {
constexpr double kTwoPi = 6.283185307179586;

bool number(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    // A missing key is no error and leaves the field at its default. The finite check follows the
    // conversion because 1e300 is a valid JSON number yet too large for a float.
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = j[key].get<float>();
    if (!std::isfinite(out)) {
        error = std::string("\"") + key + "\" must be finite";
        return false;
    }
    return true;
}
}  // namespace

bool SoundRecipe::parse(const nlohmann::json& j, SoundRecipe& r, std::string& error) {
    if (!j.is_object()) {
        error = "a sound recipe is an object";
        return false;
    }
    r = SoundRecipe();
    if (j.contains("wave")) {
        const std::string w = j["wave"].is_string() ? j["wave"].get<std::string>() : "";
        if (w == "sine") r.wave = Wave::Sine;
        else if (w == "square") r.wave = Wave::Square;
        else if (w == "triangle") r.wave = Wave::Triangle;
        else if (w == "saw") r.wave = Wave::Saw;
        else if (w == "noise") r.wave = Wave::Noise;
        else {
            error = "\"wave\" must be one of sine, square, triangle, saw, noise";
            return false;
        }
    }
    if (!number(j, "freq", r.frequency, error) || !number(j, "freqEnd", r.frequencyEnd, error) ||
        !number(j, "duration", r.duration, error) || !number(j, "volume", r.volume, error) ||
        !number(j, "attack", r.attack, error) || !number(j, "decay", r.decay, error))
        return false;
    if (r.duration <= 0 || r.duration > 10) {
        error = "\"duration\" must be above 0 and at most 10 seconds";
        return false;
    }
    if (r.frequency <= 0 || r.volume < 0 || r.attack < 0 || r.decay < 0) {
        error = "\"freq\" must be above 0 and \"volume\", \"attack\", \"decay\" not negative";
        return false;
    }
    r.volume = std::min(r.volume, 1.0f);
    return true;
}

std::vector<std::int16_t> SoundRecipe::synthesize(int sampleRate) const {
    const auto count = static_cast<std::size_t>(std::lround(static_cast<double>(duration) * sampleRate));
    std::vector<std::int16_t> out(count);
    // An end frequency of 0 holds the pitch too, just as the default of -1 does.
    const double f0 = frequency, f1 = frequencyEnd > 0 ? frequencyEnd : frequency;
    double phase = 0;
    std::uint32_t noise = 0x12345678u;
    // A short fade at the end so the sound does not click.
    const double release = std::min(0.005, static_cast<double>(duration) / 4);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        // The phase is counted in cycles and summed sample by sample, so the wave stays unbroken
        // while the pitch slides. From 440 to 220 Hz, the step midway is about 330 / sampleRate of
        // a cycle.
        phase += (f0 + (f1 - f0) * u) / sampleRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Square: s = phase < 0.5 ? 1 : -1; break;
            case Wave::Triangle: s = 1 - 4 * std::fabs(phase - 0.5); break;
            case Wave::Saw: s = 2 * phase - 1; break;
            case Wave::Noise:
                // The state must start nonzero, as these shifts would keep a 0 at 0. The fixed
                // start gives the same samples on each call, and the frequency plays no part.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<double>(noise) / 2147483647.5 - 1;
                break;
        }
        double envelope = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (decay > 0) envelope *= std::exp(-t / decay);
        // The factor reaches 0 on the last sample. At 44100 Hz a 0.2 s sound fades over about 220
        // samples, while one of 0.01 s fades over its last quarter, 2.5 ms.
        envelope *= std::min(1.0, static_cast<double>(count - 1 - i) / (release * sampleRate));
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s * envelope * volume, -1.0, 1.0) * 32767));
    }
    return out;
}

}  // namespace vt
