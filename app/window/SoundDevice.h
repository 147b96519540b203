#pragma once
// The sound device through SDL_mixer: opens the system's audio (or SDL's dummy driver, with one
// warning, where there is none), holds the clips (made from recipes or loaded from WAV/OGG files
// in content/sounds) and plays them on mixer channels.
#include <map>
#include <string>

struct Mix_Chunk;

namespace vt {

class SoundDevice {
public:
    static constexpr int kSampleRate = 44100;

    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // True once a device, real or dummy, is open.
    bool open();
    void close();
    bool isOpen() const { return open_; }
    const std::string& driver() const { return driver_; }

    // Every "<name>.json" recipe, "<name>.wav" and "<name>.ogg" of the folder becomes clip "name".
    // Bad files are logged and skipped. Returns the number of clips loaded.
    int loadClips(const std::string& folder);
    bool addRecipeClip(const std::string& name, const std::string& recipeJson, std::string& error);
    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Length in seconds; 0 for an unknown clip.
    float clipLength(const std::string& name) const;

    // The channel the clip plays on, or -1 (unknown clip, no device, every channel busy).
    // volume 0..1.
    int play(const std::string& clip, float volume, bool loop);
    void setVolume(int channel, float volume);
    void stop(int channel);
    bool playing(int channel) const;
    void pauseAll(bool paused);

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };
    void addChunk(const std::string& name, Mix_Chunk* chunk);

    bool open_ = false;
    bool ownsAudio_ = false;
    std::string driver_;
    std::map<std::string, Clip> clips_;
};

}  // namespace vt
