#pragma once
// The sound device: opens the system's audio as 16-bit stereo at our rate (or SDL's dummy driver,
// with one warning, where there is none), holds the clips (made from recipes or loaded from WAV/OGG
// files in content/sounds), each once as mono 16-bit at our rate, and plays them on the channels
// of its mixer.
#include "app/window/ChannelMixer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    static constexpr int kChannels = 32;

    bool openDevice();
    void addClip(const std::string& name, std::vector<std::int16_t> mono);
    bool loadFile(const std::string& path, std::string& error);

    bool open_ = false;
    std::uint32_t device_ = 0;  // SDL's audio device id
    ChannelMixer mixer_{kChannels};
    std::string driver_;
    std::map<std::string, std::shared_ptr<const ChannelMixer::Clip>> clips_;
};

}  // namespace vt
