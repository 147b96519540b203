#pragma once
// A sound on a scene object: play() starts its clip from the beginning (each request counted,
// for tests). A looping source plays until stopped; any other plays for its clip's length (as
// the audio output reports it, else kDefaultClipSeconds of game time). Deactivating or removing
// the object stops it; with playOnAwake it plays whenever the object becomes active in the scene.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

#include <string>

namespace vt {

class AudioOutput;

class AudioSource : public Component {
public:
    static constexpr float kDefaultClipSeconds = 1.0f;

    std::string clip;     // the clip's name; none plays nothing
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    std::string mixerGroup;  // the mixer group that the sound goes through; empty: the master

    void play();
    void stop();
    bool isPlaying() const;
    int playCount() const { return live_.playRequests; }
    // Seconds of game time since the clip last started; 0 when not playing.
    float playingTime() const;

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onAdded() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    void start();
    void halt();
    double now() const;
    AudioOutput& output() const;

    // Runtime state of the running object; a copy starts silent.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        bool playing = false;
        double startedAt = 0;
        float length = 0;
        int playRequests = 0;
    };
    Live live_;
};

}  // namespace vt
