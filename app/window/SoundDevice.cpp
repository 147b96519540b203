#include "app/window/SoundDevice.h"

#include "app/window/MusicRecipe.h"
#include "app/window/SoundRecipe.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vt {

namespace {
constexpr int kChannels = 32;

// The converter leaves a clip in a buffer sized for its widest step (several times the samples):
// give back the rest.
void shrinkToLength(Mix_Chunk& chunk) {
    if (!chunk.allocated || chunk.alen == 0) return;
    if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

// The device plays at our rate and sample format: the samples go into the clip in its layout,
// the same in each channel, with no WAV copy for the mixer to convert.
Mix_Chunk* chunkInDeviceLayout(const std::vector<std::int16_t>& mono, int channels) {
    const auto perFrame = static_cast<std::size_t>(channels);
    const std::size_t bytes = mono.size() * perFrame * sizeof(std::int16_t);
    auto* pcm = static_cast<std::int16_t*>(SDL_malloc(bytes));
    if (!pcm) {
        SDL_OutOfMemory();
        return nullptr;
    }
    for (std::size_t i = 0; i < mono.size(); ++i)
        for (std::size_t c = 0; c < perFrame; ++c) pcm[i * perFrame + c] = mono[i];
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(pcm);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    return chunk;
}

// Any other device: a WAV in memory at our rate, which the mixer converts to the device's format.
Mix_Chunk* chunkFromWav(const std::vector<std::int16_t>& mono) {
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::uint8_t header[44] = {};
    auto put32 = [&header](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&header](std::size_t at, std::uint16_t v) {
        header[at] = static_cast<std::uint8_t>(v & 0xff);
        header[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto tag = [&header](std::size_t at, const char* name) {
        for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(name[i]);
    };
    tag(0, "RIFF");
    put32(4, 36 + dataBytes);
    tag(8, "WAVE");
    tag(12, "fmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, SoundDevice::kSampleRate);
    put32(28, SoundDevice::kSampleRate * 2);
    put16(32, 2);
    put16(34, 16);
    tag(36, "data");
    put32(40, dataBytes);
    std::vector<std::uint8_t> wav(header, header + sizeof header);
    wav.reserve(sizeof header + dataBytes);
    for (const std::int16_t sample : mono) {
        const auto v = static_cast<std::uint16_t>(sample);
        wav.push_back(static_cast<std::uint8_t>(v & 0xff));
        wav.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk) shrinkToLength(*chunk);
    return chunk;
}

bool openMixer() { return Mix_OpenAudio(SoundDevice::kSampleRate, AUDIO_S16SYS, 2, 1024) == 0; }
}  // namespace

SoundDevice::~SoundDevice() { close(); }

bool SoundDevice::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        ownsAudio_ = true;
    } else {
        const std::string reason = SDL_GetError();
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // No sound device: SDL's dummy driver plays silence at the real pace, so clips keep their timing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openMixer()) {
            Log::error(std::string("No sound at all: ") + SDL_GetError());
            if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        ownsAudio_ = true;
        Log::warning("No sound device (" + reason + "): playing sound on the silent dummy driver");
    }
    Mix_AllocateChannels(kChannels);
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    return true;
}

void SoundDevice::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    clips_.clear();
    Mix_CloseAudio();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SoundDevice::addChunk(const std::string& name, Mix_Chunk* chunk) {
    auto it = clips_.find(name);
    if (it != clips_.end()) Mix_FreeChunk(it->second.chunk);
    int freq = kSampleRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const float seconds = bytesPerFrame > 0 && freq > 0
                              ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * freq)
                              : 0.0f;
    clips_[name] = {chunk, seconds};
}

bool SoundDevice::addRecipeClip(const std::string& name, const std::string& text, std::string& error) {
    if (!open_) {
        error = "no sound device";
        return false;
    }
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
    int freq = kSampleRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &format, &channels);
    const bool deviceLayout = freq == kSampleRate && format == AUDIO_S16SYS && (channels == 1 || channels == 2);
    Mix_Chunk* chunk = deviceLayout ? chunkInDeviceLayout(mono, channels) : chunkFromWav(mono);
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    addChunk(name, chunk);
    return true;
}

int SoundDevice::loadClips(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!open_ || !fs::is_directory(folder, ec)) return 0;
    int loaded = 0;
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
            if (Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str())) {
                shrinkToLength(*chunk);
                addChunk(name, chunk);
                ++loaded;
            } else {
                Log::error("Sound file " + p.string() + ": " + Mix_GetError());
            }
        }
    }
    return loaded;
}

float SoundDevice::clipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.seconds;
}

int SoundDevice::play(const std::string& clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (!open_ || it == clips_.end()) return -1;
    const int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel >= 0) setVolume(channel, volume);
    return channel;
}

void SoundDevice::setVolume(int channel, float volume) {
    if (open_ && channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SoundDevice::stop(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool SoundDevice::playing(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

void SoundDevice::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace vt
