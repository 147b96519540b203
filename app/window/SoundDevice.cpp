/*
 * Turns recipes and sound files into mono 16-bit clips at one rate, keeps them by name, and plays
 * them through an SDL audio callback. The device has to be open first, because loading a folder or
 * adding a recipe gives nothing while it is closed. Playing looks the clip up and passes its
 * shared pointer to the mixer, and SDL's audio thread then pulls mixed stereo out of that same
 * mixer. Closing drops the clips too, so they must be loaded again after a reopening.
 */
#include "app/window/SoundDevice.h"

#include "app/window/MusicRecipe.h"
#include "app/window/SoundRecipe.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace vt {

namespace {
// 16-bit stereo at our rate, as the recordings through SDL's disk driver are read; SDL converts if
// the hardware wants otherwise.
constexpr Uint16 kDeviceFrames = 1024;

// Runs on SDL's audio thread. SDL gives the length in bytes, while the mixer counts stereo frames
// of 4 bytes: 4096 bytes are 1024 frames.
void mixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<ChannelMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

// Samples of any format, rate and channel count as mono 16-bit at our rate (a converter rather
// than a stream: SDL's stream keeps back the resampler's last stretch of samples, even flushed).
bool toMono(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
            std::vector<std::int16_t>& mono, std::string& error) {
    SDL_AudioCVT cvt;
    // The clamp keeps the count within a Uint8, where 256 would otherwise wrap to 0.
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(std::clamp(channels, 0, 255)), rate, AUDIO_S16SYS, 1,
                          SoundDevice::kSampleRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, and the data may grow on the way, so the buffer is len_mult times the
    // input. The factor is held to at least 1 so that the input itself fits.
    std::vector<Uint8> work(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(static_cast<const Uint8*>(data), bytes, work.data());
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // len_cvt is the size in bytes after the conversion: 88200 bytes become 44100 samples, one
    // second. The rest of the work buffer is scratch space and is left behind.
    mono.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::copy_n(work.data(), mono.size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(mono.data()));
    return true;
}
}  // namespace

SoundDevice::~SoundDevice() { close(); }

// On failure the audio subsystem may still be running, since only the first step starts it. The
// caller ends it.
bool SoundDevice::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = mixInto;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // The final 0 allows no change to the wanted format, so the callback can count on two 16-bit
    // channels.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    // SDL opens a device paused; the callback is first called after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Calling it again while open changes nothing and returns true. Otherwise the system's device is
// tried first, then the dummy driver.
bool SoundDevice::open() {
    if (open_) return true;
    if (!openDevice()) {
        // Copied now, because the second attempt can overwrite SDL's error text.
        const std::string reason = SDL_GetError();
        // The driver is chosen when the subsystem starts, so one left running by the failed
        // attempt must end before the hint below can count.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // No sound device: SDL's dummy driver plays silence at the real pace, so clips keep their timing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice()) {
            Log::error(std::string("No sound at all: ") + SDL_GetError());
            if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Log::warning("No sound device (" + reason + "): playing sound on the silent dummy driver");
    }
    const char* name = SDL_GetCurrentAudioDriver();
    // SDL returns null when no driver is current, and a string cannot be built from null.
    driver_ = name ? name : "";
    open_ = true;
    return true;
}

// The device goes first: once its callback has ended, no audio thread reads the mixer while the
// channels are stopped and the clips dropped.
void SoundDevice::close() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
    mixer_.stopAll();
    clips_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// A name already in use gets the new samples. The old ones live on for as long as another shared
// pointer holds them.
void SoundDevice::addClip(const std::string& name, std::vector<std::int16_t> mono) {
    clips_[name] = std::make_shared<const ChannelMixer::Clip>(std::move(mono));
}

// The clip is stored only after everything has succeeded, so a bad recipe leaves an earlier clip
// of that name as it was.
bool SoundDevice::addRecipeClip(const std::string& name, const std::string& text, std::string& error) {
    if (!open_) {
        error = "no sound device";
        return false;
    }
    // The last argument turns exceptions off: bad text gives a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    std::vector<std::int16_t> mono;
    if (MusicRecipe::isMusic(j)) {
        MusicRecipe music;
        if (!MusicRecipe::parse(j, music, error)) return false;
        mono = music.synthesize(kSampleRate);
    } else {
        SoundRecipe recipe;
        if (!SoundRecipe::parse(j, recipe, error)) return false;
        mono = recipe.synthesize(kSampleRate);
    }
    addClip(name, std::move(mono));
    return true;
}

bool SoundDevice::loadFile(const std::string& path, std::string& error) {
    const std::filesystem::path p(path);
    std::vector<std::int16_t> mono;
    if (p.extension() == ".ogg") {
        int channels = 0, rate = 0;
        short* samples = nullptr;
        // The result counts samples per channel, and the decoded buffer is ours to free.
        const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
        if (frames < 0 || !samples) {
            error = "not a readable Ogg Vorbis file";
            return false;
        }
        // The size in bytes: 44100 stereo frames are 44100 * 2 * 2 = 176400.
        const bool ok = toMono(samples, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * 2,
                               AUDIO_S16SYS, channels, rate, mono, error);
        // Freed before the result is looked at, so a failed conversion does not leak it.
        std::free(samples);
        if (!ok) return false;
    } else {
        SDL_AudioSpec layout{};
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV(path.c_str(), &layout, &data, &bytes)) {
            error = SDL_GetError();
            return false;
        }
        const bool ok = toMono(data, bytes, layout.format, layout.channels, layout.freq, mono, error);
        SDL_FreeWAV(data);
        if (!ok) return false;
    }
    // The clip is named after the file without folder or extension: "sounds/jump.wav" becomes
    // "jump".
    addClip(p.stem().string(), std::move(mono));
    return true;
}

int SoundDevice::loadClips(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, a missing folder gives 0 clips rather than an exception.
    std::error_code ec;
    if (!open_ || !fs::is_directory(folder, ec)) return 0;
    int loaded = 0;
    // The order of the entries is unspecified, so of two files with the same stem, whichever comes
    // later supplies the clip.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        const std::string ext = p.extension().string(), name = p.stem().string();
        std::string error;
        if (ext == ".json") {
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (addRecipeClip(name, text.str(), error)) ++loaded;
            else Log::error("Sound recipe " + p.string() + ": " + error);
        } else if (ext == ".wav" || ext == ".ogg") {
            if (loadFile(p.string(), error)) ++loaded;
            else Log::error("Sound file " + p.string() + ": " + error);
        }
    }
    return loaded;
}

float SoundDevice::clipLength(const std::string& name) const {
    auto it = clips_.find(name);
    // Clips are mono, so samples divided by the rate are seconds: 22050 samples give 0.5.
    return it == clips_.end() ? 0.0f : static_cast<float>(it->second->size()) / kSampleRate;
}

int SoundDevice::play(const std::string& clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (!open_ || it == clips_.end()) return -1;
    return mixer_.play(it->second, volume, loop);
}

void SoundDevice::setVolume(int channel, float volume) {
    if (open_) mixer_.setVolume(channel, volume);
}

void SoundDevice::stop(int channel) {
    if (open_) mixer_.stop(channel);
}

bool SoundDevice::playing(int channel) const { return open_ && mixer_.playing(channel); }

void SoundDevice::pauseAll(bool paused) {
    if (open_) mixer_.pauseAll(paused);
}

}  // namespace vt
