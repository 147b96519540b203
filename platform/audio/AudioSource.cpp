/*
 * Turns play requests, scene start and activation into started() and stopped() calls on an audio
 * output, and works out from game time whether the clip is still sounding. Requests pass through
 * play(), which filters repeats, while playOnAwake goes straight to start(). Both end in the same
 * live_ record, which halt() and isPlaying() read.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/SilentAudioOutput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>

namespace vt {

AudioOutput& AudioSource::output() const {
    static SilentAudioOutput silent;
    if (hasOwner() && scene().live())
        if (AudioOutput* out = engine().service<AudioOutput>()) return *out;
    return silent;
}

double AudioSource::now() const { return hasOwner() ? scene().time() : 0.0; }

// A gap of at most one frame or one step counts as unbroken: with a last request at frame 10, one
// at frame 11 continues it, while one at frame 13 does so only if at most one step has passed.
bool AudioSource::continuesHeldRequest() {
    if (!hasOwner()) return false;
    const std::uint64_t frame = scene().frameCount(), step = scene().stepCount();
    const bool held = live_.requested && (frame - live_.lastFrame <= 1 || step - live_.lastStep <= 1);
    live_.requested = true;
    live_.lastFrame = frame;
    live_.lastStep = step;
    return held;
}

void AudioSource::play() {
    ++live_.playRequests;
    if (!continuesHeldRequest()) live_.heldPlayed = false;
    // An inactive object makes no sound; the request still counts.
    if (hasOwner() && !object().activeInScene()) return;
    // heldPlayed outlasts the clip, so asking every frame does not start it again when it ends; a
    // break in the requests clears it.
    if (!retrigger && (isPlaying() || live_.heldPlayed)) return;
    start();
    live_.heldPlayed = true;
}

void AudioSource::start() {
    if (clip.empty()) return;
    const auto known = output().clipLength(clip);
    // An unknown, negative or non-finite length becomes the default of one second.
    live_.length = known && std::isfinite(*known) && *known >= 0 ? *known : kDefaultClipSeconds;
    live_.startedAt = now();
    live_.playing = true;
    ++live_.starts;
    output().started(*this);
}

void AudioSource::stop() { halt(); }

void AudioSource::halt() {
    // Tests the flag, not isPlaying(): a one-shot that has run its length is still reported as
    // stopped to the output.
    if (!live_.playing) return;
    live_.playing = false;
    output().stopped(*this);
}

bool AudioSource::isPlaying() const {
    if (!live_.playing) return false;
    return loop || now() - live_.startedAt < live_.length;
}

float AudioSource::playingTime() const { return isPlaying() ? static_cast<float>(now() - live_.startedAt) : 0.0f; }

// A scene built ahead of its time stays silent until it begins: its sounds start on the output
// the engine has then, not on the one it had while the scene was being built.
void AudioSource::onAdded() {
    if (playOnAwake && object().activeInScene() && scene().begun()) start();
}

void AudioSource::onSceneBegin() {
    if (playOnAwake) start();
}

void AudioSource::onRemoved() { halt(); }

void AudioSource::onActiveChanged(bool activeInScene) {
    if (activeInScene) {
        if (playOnAwake && scene().begun()) start();
    } else {
        halt();
    }
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("retrigger", &AudioSource::retrigger)
        .field("mixerGroup", &AudioSource::mixerGroup)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

}  // namespace vt
