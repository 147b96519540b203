/*
 * Steps an engine through fixed 0.02 s frames and checks how a trail gains points, ages them and
 * ends. Points come from addPosition and from the object's own movement. Where autodestruct is
 * set, the object goes with its last point, so those tests watch it through a Ref and leave the
 * object and its trail alone afterwards.
 */
#include "platform/fx/TrailEffect.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vt {
namespace {

constexpr float kFrame = 0.02f;

struct TrailScene {
    // The initialisers of scene and tracer both use engine, so it must stay declared before them.
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("trail"));
    std::shared_ptr<ObjectTemplate> tracer = makeTracer();

    std::shared_ptr<ObjectTemplate> makeTracer() {
        auto t = engine.createTemplate("Tracer");
        TrailEffect& trail = t->root().add<TrailEffect>();
        trail.time = 0.1f;
        trail.autodestruct = true;
        return t;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

TEST(TrailEffect, ATracerRunsFromTheAppendedPointToWhereItsObjectWentThenRemovesItself) {
    TrailScene s;
    GameObject& obj = s.scene.spawn(*s.tracer, {0, 1, 0});
    Ref<GameObject> ref(obj);
    TrailEffect& trail = *obj.get<TrailEffect>();
    trail.addPosition({0, 1, 0});
    obj.transform().setPosition({0, 1, 30});
    // One frame ages the appended point to 0.02 s, giving alpha 1 - 0.02 / 0.1 = 0.8, and records
    // the object's new place as a second point of age 0.
    s.frames(1);

    ASSERT_EQ(trail.points().size(), 2u);
    EXPECT_EQ(trail.points()[0].position, (Vec3{0, 1, 0}));
    EXPECT_EQ(trail.points()[1].position, (Vec3{0, 1, 30}));
    EXPECT_FLOAT_EQ(trail.alphaOf(trail.points()[1]), 1.0f);
    EXPECT_NEAR(trail.alphaOf(trail.points()[0]), 0.8f, 1e-5f);  // a fifth of its life gone
    EXPECT_FALSE(trail.expired());

    // The muzzle point dies after 0.1 s, the hit point one frame later; then the object goes at
    // the end of that frame.
    s.frames(4);
    ASSERT_EQ(trail.points().size(), 1u);
    s.frames(1);
    EXPECT_FALSE(ref);
}

TEST(TrailEffect, AMovingObjectKeepsItsTrailAliveAndOnlyItsRecentPath) {
    TrailScene s;
    GameObject& obj = s.scene.createObject("Bullet");
    TrailEffect& trail = obj.add<TrailEffect>();
    trail.time = 0.1f;
    trail.autodestruct = true;
    Ref<GameObject> ref(obj);
    // Fifty frames make one second, ten times a point's life, so the object survives only if
    // movement keeps adding points before the last one dies.
    for (int i = 1; i <= 50; ++i) {
        obj.transform().setPosition({0, 0, 0.05f * i});  // under minVertexDistance per frame
        s.frames(1);
    }
    ASSERT_TRUE(ref);
    EXPECT_FALSE(trail.expired());
    // Points every other frame (0.1 apart), each living 0.1 s.
    ASSERT_FALSE(trail.points().empty());
    EXPECT_LE(trail.points().size(), 3u);
    for (const TrailPoint& p : trail.points()) EXPECT_LT(p.age, trail.time);
    EXPECT_NEAR(trail.points().back().position.z, 2.5f, 1e-4f);

    // Standing still, it runs out.
    s.frames(6);
    EXPECT_FALSE(ref);
}

TEST(TrailEffect, ALifeThatIsNotPositiveExpiresOnTheFirstFrame) {
    // NaN compares false with everything, so a plain "age >= time" check would keep such a point
    // for good; it has to end like 0 and -1 do.
    for (float life : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TrailScene s;
        s.tracer->root().get<TrailEffect>()->time = life;
        GameObject& obj = s.scene.spawn(*s.tracer, {0, 0, 0});
        Ref<GameObject> ref(obj);
        obj.get<TrailEffect>()->addPosition({1, 0, 0});
        s.frames(1);
        EXPECT_FALSE(ref) << life;
    }
    // Without autodestruct the object stays and reads as expired; new points revive it.
    TrailScene s;
    GameObject& obj = s.scene.createObject("Line");
    TrailEffect& trail = obj.add<TrailEffect>();
    trail.time = 0.04f;
    s.frames(3);
    EXPECT_TRUE(trail.expired());
    EXPECT_TRUE(trail.points().empty());
    trail.addPosition({5, 0, 0});
    EXPECT_FALSE(trail.expired());
    // The object has not moved, so the frame adds no point of its own, and the appended one is
    // only 0.02 s into its 0.04 s life.
    s.frames(1);
    EXPECT_EQ(trail.points().size(), 1u);
}

TEST(TrailEffect, LongTrailsKeepOnlyTheNewestPoints) {
    TrailScene s;
    GameObject& obj = s.scene.createObject("Line");
    TrailEffect& trail = obj.add<TrailEffect>();
    // With an endless life only the cap can remove points: ten too many push out z 0 to 9, leaving
    // 10 in front. Age divided by infinity is 0, so alpha stays exactly 1.
    trail.time = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < TrailEffect::kMaxPoints + 10; ++i) trail.addPosition({0, 0, float(i)});
    ASSERT_EQ(trail.points().size(), TrailEffect::kMaxPoints);
    EXPECT_EQ(trail.points().front().position.z, 10.0f);
    s.frames(5);
    EXPECT_EQ(trail.points().size(), TrailEffect::kMaxPoints);
    EXPECT_EQ(trail.alphaOf(trail.points().front()), 1.0f);
}

}  // namespace
}  // namespace vt
