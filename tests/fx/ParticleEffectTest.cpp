#include "platform/fx/ParticleEffect.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

// A running scene holding one effect object, 2 units up and turned to face +x.
struct EffectScene {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("fx"));
    GameObject& obj = scene.createObject("Pulse");
    ParticleEffect& fx = add(false);

    ParticleEffect& add(bool playOnAwake) {
        obj.transform().setPosition({0, 2, 0});
        obj.transform().setRotation(Quat::euler(0, 90, 0));
        auto proto = std::make_shared<ParticleEffect>();
        proto->playOnAwake = playOnAwake;
        obj.attach(proto);
        return *proto;
    }
};

TEST(ParticleEffect, EmitCountsWhatTheCapLetsThrough) {
    EffectScene s;
    s.fx.maxParticles = 50;
    EXPECT_EQ(s.fx.emit(30), 30);
    EXPECT_EQ(s.fx.emit(30), 20);
    EXPECT_EQ(s.fx.emit(-5), 0);
    EXPECT_EQ(s.fx.emittedCount(), 50);
    EXPECT_EQ(s.fx.particles().size(), 50u);
    EXPECT_FALSE(s.fx.isPlaying());  // emitting by hand is not playing

    // Particles leave the object's position along its forward direction, within the spread.
    for (const Particle& p : s.fx.particles()) {
        EXPECT_EQ(p.position, (Vec3{0, 2, 0}));
        const Vec3 dir = p.velocity.normalized();
        EXPECT_GE(dir.x, std::cos(15.0f * 3.14159265f / 180.0f) - 1e-4f);
        EXPECT_NEAR(p.velocity.length(), s.fx.speed, 1e-3f);
    }

    // They die after their lifetime, which frees room under the cap.
    for (int i = 0; i < 8; ++i) s.engine.frame(0.15f);
    EXPECT_TRUE(s.fx.particles().empty());
    EXPECT_EQ(s.fx.emit(10), 10);

    ParticleEffect huge;
    huge.maxParticles = 1 << 30;
    EXPECT_EQ(huge.emit(1 << 30), ParticleEffect::kMaxParticlesLimit);
}

TEST(ParticleEffect, PlayEmitsAtItsRateUntilStopped) {
    EffectScene s;
    s.fx.rate = 20;
    s.fx.lifetime = 10;
    s.fx.play();
    EXPECT_TRUE(s.fx.isPlaying());
    for (int i = 0; i < 10; ++i) s.engine.frame(0.05f);  // half a second
    EXPECT_EQ(s.fx.emittedCount(), 10);
    s.fx.stop();
    EXPECT_FALSE(s.fx.isPlaying());
    s.engine.frame(0.5f);
    EXPECT_EQ(s.fx.emittedCount(), 10);
    EXPECT_EQ(s.fx.particles().size(), 10u);  // stopping lets live particles fly on
    s.fx.stop(true);
    EXPECT_TRUE(s.fx.particles().empty());
    s.fx.play();
    EXPECT_EQ(s.fx.playRequests(), 2);
    EXPECT_EQ(s.fx.stopRequests(), 2);
}

TEST(ParticleEffect, AOneShotPlaysForItsDurationAndItsLastParticles) {
    EffectScene s;
    s.fx.loop = false;
    s.fx.duration = 0.5f;
    s.fx.rate = 10;
    s.fx.lifetime = 0.3f;
    s.fx.play();
    for (int i = 0; i < 3; ++i) s.engine.frame(0.15f);
    EXPECT_TRUE(s.fx.isEmitting());
    s.engine.frame(0.15f);  // emission ends 0.05 s into this frame
    EXPECT_EQ(s.fx.emittedCount(), 5);
    EXPECT_FALSE(s.fx.isEmitting());
    EXPECT_TRUE(s.fx.isPlaying());
    for (int i = 0; i < 3; ++i) s.engine.frame(0.15f);
    EXPECT_FALSE(s.fx.isPlaying());
}

TEST(ParticleEffect, FollowsItsObjectsActivity) {
    EffectScene s;
    auto& awake = s.scene.createObject("Awake");
    auto& fx = awake.add<ParticleEffect>();  // plays on awake by default
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.playRequests(), 0);  // waking is not a request
    s.engine.frame(0.5f);
    EXPECT_GT(fx.particles().size(), 0u);

    awake.setActive(false);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.particles().empty());
    const auto emitted = fx.emittedCount();
    s.engine.frame(0.5f);
    EXPECT_EQ(fx.emittedCount(), emitted);
    awake.setActive(true);
    EXPECT_TRUE(fx.isPlaying());

    // A spawned copy starts fresh with the same settings.
    auto tpl = s.engine.createTemplate("Spark");
    auto& proto = tpl->root().add<ParticleEffect>();
    proto.rate = 33;
    proto.playOnAwake = false;
    GameObject& copy = s.scene.spawn(*tpl, {1, 0, 0});
    auto* spawned = copy.get<ParticleEffect>();
    EXPECT_EQ(spawned->rate, 33);
    EXPECT_FALSE(spawned->isPlaying());
    EXPECT_EQ(spawned->emittedCount(), 0);
    copy.destroy();
    s.engine.frame(0.1f);  // removed from the simulation with its object
}

}  // namespace
}  // namespace vt
