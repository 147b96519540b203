#pragma once
// A particle effect: while playing it emits `rate` particles a second from its object's position
// along the object's forward direction (within a cone of `spread` degrees); emit(n) adds n at
// once. Particles fly at `speed`, fall with `gravity` and die after `lifetime` seconds; the scene's
// particle simulation advances them once per frame while the object is active. Live particles are
// capped at `maxParticles` (itself at most kMaxParticlesLimit); emissions past the cap are dropped.
#include "platform/core/Color.h"
#include "platform/fx/Particle.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <cstdint>
#include <random>
#include <vector>

namespace vt {

class ParticleEffect : public Component {
public:
    static constexpr int kMaxParticlesLimit = 100000;

    Color color = Color::white();
    float size = 0.2f;
    float lifetime = 1.0f;  // seconds
    float speed = 5.0f;     // units per second
    float spread = 15.0f;   // degrees from the forward direction
    float gravity = 0.0f;   // multiple of 9.81 units per second squared, downwards
    float rate = 10.0f;     // particles per second while playing
    bool loop = true;       // off: emission ends `duration` seconds after play
    float duration = 5.0f;
    bool playOnAwake = true;  // plays whenever the object becomes active in the scene
    int maxParticles = 1000;

    // Starts (or restarts) emission. Counted, for tests.
    void play();
    // Ends emission; live particles fly on until they die, or go at once with `clear`.
    void stop(bool clear = false);
    void clear();
    // Emits particles at once, whether playing or not; returns how many the cap let through.
    int emit(int count);

    // Emitting; a non-looping effect also while its last particles still fly.
    bool isPlaying() const { return live_.playing; }
    bool isEmitting() const { return live_.emitting; }
    int playRequests() const { return live_.playRequests; }
    int stopRequests() const { return live_.stopRequests; }
    // Every particle emitted since the component was made.
    std::int64_t emittedCount() const { return live_.emitted; }
    const std::vector<Particle>& particles() const { return live_.particles; }

    // One frame of the simulation: emission, motion, ageing and removal.
    void advance(float dt);

    static void describe(TypeBuilder<ParticleEffect>& t);

protected:
    void onAdded() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    void start();
    int cap() const;
    void spawnOne();

    // Runtime state of the running object; a copy starts fresh.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        std::vector<Particle> particles;
        std::minstd_rand random{12345};
        bool playing = false;
        bool emitting = false;
        float elapsed = 0;
        float pending = 0;  // fractional particles owed by the rate
        int playRequests = 0;
        int stopRequests = 0;
        std::int64_t emitted = 0;
        bool registered = false;
    };
    Live live_;
};

}  // namespace vt
