#pragma once
// A sound on a scene object: play() starts its clip (each request counted, for tests). A request
// while the clip is still playing lets it play on, and requests repeated every step or frame
// count as one held request that plays the clip once, so a behaviour may keep asking. With
// `retrigger` every request starts the clip over, on a voice of its own so the earlier one rings
// out (rapid gunfire, flags taken one after another). A looping source plays until stopped; any
// other plays for its clip's length (as the audio output reports it, else kDefaultClipSeconds
// of game time). Deactivating or removing the object stops it; with playOnAwake it plays
// whenever the object becomes active in the scene.
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <cstdint>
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
    bool retrigger = false;  // a request while playing starts the clip over
    std::string mixerGroup;  // the mixer group that the sound goes through; empty: the master

    void play();
    void stop();
    bool isPlaying() const;
    int playCount() const { return live_.playRequests; }
    // How many times the clip actually (re)started.
    int startCount() const { return live_.starts; }
    // Seconds of game time since the clip last started; 0 when not playing.
    float playingTime() const;

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onAdded() override;
    void onSceneBegin() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    void start();
    void halt();
    // Notes this request; true when it follows the previous one without a break.
    bool continuesHeldRequest();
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
        int starts = 0;
        // Frame and step of the last request; a request right after it continues a held one.
        std::uint64_t lastFrame = 0, lastStep = 0;
        bool requested = false;
        bool heldPlayed = false;  // the held request already played the clip
    };
    Live live_;
};

}  // namespace vt
