/*
 * Emits, moves and retires the particles of one effect. start() opens emission, and each advance()
 * first moves and ages the living particles, then turns rate and time into a whole number of
 * births, which emit() limits to the free room. Two flags track the run: `emitting` ends with the
 * duration, while `playing` lasts until the last particle is gone, unless stop() or deactivation
 * ends both.
 */
#include "platform/fx/ParticleEffect.h"

#include "platform/core/Quat.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

int ParticleEffect::cap() const { return std::clamp(maxParticles, 0, kMaxParticlesLimit); }

void ParticleEffect::play() {
    ++live_.playRequests;
    start();
}

// Restarts the timing but keeps living particles. Automatic starts come here directly, so
// playRequests counts only play() calls.
void ParticleEffect::start() {
    live_.playing = true;
    live_.emitting = true;
    live_.elapsed = 0;
    live_.pending = 0;
}

void ParticleEffect::stop(bool clearParticles) {
    ++live_.stopRequests;
    live_.playing = false;
    live_.emitting = false;
    // Without clearing, particles already in flight carry on until their lifetime ends.
    if (clearParticles) clear();
}

void ParticleEffect::clear() { live_.particles.clear(); }

int ParticleEffect::emit(int count) {
    // Room is negative if maxParticles was lowered below the living count; the clamp then emits
    // nothing.
    const int room = cap() - static_cast<int>(live_.particles.size());
    const int n = std::clamp(count, 0, std::max(room, 0));
    for (int i = 0; i < n; ++i) spawnOne();
    return n;
}

void ParticleEffect::spawnOne() {
    Vec3 origin, forward = Vec3::forward();
    if (hasOwner()) {
        origin = transform().position();
        forward = transform().forward();
    }
    // A random direction within the cone: tilt forward by up to `spread` about a random axis
    // across it.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The tilt is uniform in angle, not in area, so directions crowd towards the middle of the
    // cone.
    const float tilt = std::clamp(spread, 0.0f, 180.0f) * unit(live_.random);
    const float turn = 360.0f * unit(live_.random);
    // Crossing a nearly vertical forward with up would give almost zero, so right is used there
    // instead.
    Vec3 across = Vec3::cross(forward, std::fabs(forward.y) < 0.99f ? Vec3::up() : Vec3::right()).normalized();
    across = Quat::axisAngle(forward, turn) * across;
    const Vec3 direction = Quat::axisAngle(across, tilt) * forward;

    Particle p;
    p.position = origin;
    p.velocity = direction * speed;
    // A NaN lifetime would never satisfy age >= lifetime, leaving the particle alive for good.
    // Zero retires it at the next advance().
    p.lifetime = std::isfinite(lifetime) ? lifetime : 0.0f;
    p.size = size;
    p.color = color;
    live_.particles.push_back(p);
    ++live_.emitted;
}

void ParticleEffect::advance(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Particles already flying move and age first; those born in this frame start from the
    // object at age 0.
    auto& ps = live_.particles;
    const Vec3 fall{0, -kGravity * gravity * dt, 0};
    for (auto& p : ps) {
        p.age += dt;
        // Velocity changes before position, so this frame's fall already affects the move.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.lifetime; }), ps.end());
    if (live_.emitting) {
        live_.elapsed += dt;
        float span = dt;
        if (!loop && live_.elapsed >= duration) {
            // Only the part of the frame inside the duration emits. With duration 1, dt 0.1 and
            // elapsed now 1.05, span is 0.05; at rate 20 that adds one particle.
            span = std::max(0.0f, dt - (live_.elapsed - duration));
            live_.emitting = false;
        }
        live_.pending += (rate > 0 ? rate : 0.0f) * span;  // a rate that is not a number emits nothing
        // A hair of slack, so that sums of frame times that are exact in decimals count fully.
        const float whole = std::floor(live_.pending + 1e-4f);
        // The fraction carries over to the next frame. The slack can make whole slightly larger
        // than pending, hence the floor at 0.
        live_.pending = std::max(0.0f, live_.pending - whole);
        // Limited while still a float, because converting an oversized float to int is undefined.
        // Births beyond the room are dropped, not owed.
        emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticlesLimit))));
    }
    if (live_.playing && !live_.emitting && ps.empty()) live_.playing = false;
}

void ParticleEffect::onAdded() {
    if (auto* sim = scene().system<ParticleSimulation>()) {
        sim->add(*this);
        live_.registered = true;
    }
    if (playOnAwake && object().activeInScene()) start();
}

void ParticleEffect::onRemoved() {
    if (!live_.registered) return;
    if (auto* sim = scene().system<ParticleSimulation>()) sim->remove(*this);
    live_.registered = false;
}

// Deactivation discards all particles, so a reactivated effect starts empty, and only if
// playOnAwake is set.
void ParticleEffect::onActiveChanged(bool activeInScene) {
    if (activeInScene) {
        if (playOnAwake) start();
        return;
    }
    live_.playing = false;
    live_.emitting = false;
    clear();
}

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
    t.field("color", &ParticleEffect::color)
        .field("size", &ParticleEffect::size)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("speed", &ParticleEffect::speed)
        .field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity)
        .field("rate", &ParticleEffect::rate)
        .field("loop", &ParticleEffect::loop)
        .field("duration", &ParticleEffect::duration)
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .op("Play", &ParticleEffect::play)
        .op("Clear", &ParticleEffect::clear);
}

}  // namespace vt
