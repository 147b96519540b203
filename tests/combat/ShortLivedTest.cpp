/*
 * Checks small combat behaviours that act once or end an object: trees that break under damage, a
 * projectile launched at its start, a single push, a timed removal, and a touch that logs and
 * activates a spawner. Removal happens at the end of a frame, so the tests hold a Ref, which turns
 * false once its object is gone, and never touch the object after that. Expected speeds come from
 * force / mass * 0.02 s, on bodies without gravity or drag that keep the speed they were given.
 */
#include "combat/AddRBForce.h"
#include "combat/BulletForce.h"
#include "combat/DestroySelf.h"
#include "combat/SpawnTrigger.h"
#include "platform/core/Log.h"
#include "tests/combat/CombatScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vt {
namespace {

TEST(Tree2, BreaksAtZeroOrBelowAndEveryLaterCallSpawnsMoreDebris) {
    struct Case {
        float health;
        std::vector<float> hits;
        int debris;
    };
    // Damage is subtracted first and the result compared with zero. Three hits of 2 on a health of
    // 2 leave 0, -2 and -4, and each of those calls spawns debris; 3 - 2 leaves 1 and spawns
    // nothing.
    const Case cases[] = {
        {2, {2}, 1},                                     // 0 counts as broken
        {2, {1}, 0}, {2, {1, 1}, 1}, {2, {2, 2, 2}, 3},  // nothing marks it broken before the removal
        {3, {2}, 0}, {2, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " hit " << c.hits.size() << " times");
        CombatScene s;
        Tree2& tree = s.tree("Tree", {4, 0, 7}, {1, 1, 1}, c.health);
        // The tree is turned so that the rotation check below means something: debris takes the
        // tree's position but not its rotation.
        tree.object().transform().setRotation(Quat::euler(0, 40, 0));
        Ref<GameObject> ref(&tree.object());
        s.frames(1);
        // No frame runs between these hits, so a broken tree still exists and can be hit again.
        for (float h : c.hits) tree.GetDamage(h);
        EXPECT_EQ(s.count("Debris"), c.debris);
        for (GameObject* o : s.scene.allObjects())
            if (o->name() == "Debris") {
                EXPECT_EQ(o->transform().position(), (Vec3{4, 0, 7}));
                EXPECT_EQ(o->transform().rotation(), Quat::identity());
            }
        s.frames(1);
        EXPECT_EQ(static_cast<bool>(ref), c.debris == 0);
    }
}

TEST(Tree2, WithoutADebrisTemplateItWarnsOnceAndIsStillRemoved) {
    CombatScene s;
    Tree2& tree = s.tree("Tree", {});
    tree.TreeExplo = TemplateRef();
    Ref<GameObject> ref(&tree.object());
    LogCapture cap;
    // Both calls break the tree, at -3 and then -8, so the template is missed twice but reported
    // once. Its absence must not prevent the removal.
    tree.GetDamage(5);
    tree.GetDamage(5);
    s.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(cap.count(LogLevel::Warning, "Tree2 on 'Tree': TreeExplo is not set; skipping it"), 1);
}

// A projectile on a floating body of mass 100 at the origin, facing +z.
BulletForce& projectile(CombatScene& s, Vec3 position = {}) {
    // The body's mass sets the launch speed the tests expect, 15000 / 100 * 0.02 = 3, so change
    // them together. The scene owns the returned projectile.
    Scene::BuildScope scope(s.scene);
    GameObject& o = s.point("Bullet", position);
    s.floating(o, 100);
    s.box(o, {0.2f, 0.2f, 0.2f});
    BulletForce& b = o.add<BulletForce>();
    b.tree = "Tree";
    return b;
}

TEST(BulletForce, IsLaunchedOnceAndRemovesOnlyWhatItTouchesTaggedTree) {
    struct Case {
        const char* name;
        const char* tag;
        bool onBodyParent;  // the collider sits on a child of the body's object
        bool removed;
    };
    const Case cases[] = {
        {"a rock", "Rock", false, false},
        {"a static tree", "Tree", false, true},
        {"a tree whose collider belongs to its parent's body", "Tree", true, true},
        {"an untagged block", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatScene s;
        BulletForce& bullet = projectile(s);
        Ref<GameObject> bulletRef(&bullet.object());
        Ref<GameObject> target;
        {
            Scene::BuildScope scope(s.scene);
            // The target's near face is at z = 0.5 and the bullet's front at 0.1. At 3 units per
            // second the gap of 0.4 closes in about seven steps, well within the 30 frames run
            // below.
            GameObject& root = s.point("Target", {0, 0, 1});
            GameObject& hit = c.onBodyParent ? s.point("Trunk", {}, &root) : root;
            if (c.onBodyParent) s.floating(root, 1000);
            // The tag goes on the object with the collider, while the Ref below watches the root.
            // In the parent case, matching the trunk's tag must therefore remove the whole body's
            // object and not just the trunk.
            hit.setTag(c.tag);
            s.box(hit, {1, 1, 1});
            target = Ref<GameObject>(&root);
        }
        // After one step the bullet has moved at most 0.06, so its speed is read before any
        // contact can change it.
        s.frames(1);
        // 15000 along its forward for one step, on a mass of 100.
        expectNear(bullet.object().get<RigidBody>()->velocity(), {0, 0, 3}, 1e-3f);
        s.frames(30);
        EXPECT_EQ(!target, c.removed);
        // The bullet outlives its own hits in all four cases; only its timer removes it.
        EXPECT_TRUE(bulletRef);
    }
}

TEST(BulletForce, RemovesItselfOnTheFirstFrameTenSecondsAfterItStarted) {
    CombatScene s;
    BulletForce& bullet = projectile(s);
    Ref<GameObject> ref(&bullet.object());
    // A frame of 0.125 s adds up without rounding error in binary: 79 frames make 9.875 s and the
    // 80th makes exactly 10.
    for (int i = 0; i < 79; ++i) s.engine.frame(0.125f);
    EXPECT_TRUE(ref);
    s.engine.frame(0.125f);
    EXPECT_FALSE(ref);
}

TEST(AddRBForce, PushesItsBodyForwardOnceAtStart) {
    CombatScene s;
    RigidBody* body;
    {
        Scene::BuildScope scope(s.scene);
        // Turned 90 degrees about y, the piece faces +x, so a push along the world's z instead of
        // its own forward would show.
        GameObject& piece = s.point("Piece", {}, nullptr, Quat::euler(0, 90, 0));
        body = &s.floating(piece, 50);
        s.box(piece, {0.3f, 0.3f, 0.3f});
        piece.add<AddRBForce>();
    }
    s.frames(1);
    expectNear(body->velocity(), {1.4f, 0, 0}, 1e-3f);  // 3500 / 50 for 0.02 s
    // A force repeated each step would add 1.4 per frame; an unchanged speed after five more shows
    // that it was applied once.
    s.frames(5);
    expectNear(body->velocity(), {1.4f, 0, 0}, 1e-3f);

    // Without a body there is nothing to push: one warning.
    LogCapture cap;
    s.point("Loose", {}).add<AddRBForce>();
    s.frames(2);
    EXPECT_EQ(cap.count(LogLevel::Warning, "AddRBForce on 'Loose': the rigid body is missing; skipping it"), 1);
}

TEST(DestroySelf, RemovesItsObjectTimeOutSecondsAfterStart) {
    struct Case {
        float timeOut;
        int framesAlive;  // frames of 0.02 s after which it still exists
    };
    // 1.5 s is 75 frames, so the object is still there after 74. A timeout of one frame, zero or
    // less removes it on the first frame, and framesAlive = 0 just confirms that it existed
    // before.
    const Case cases[] = {{1.5f, 74}, {0.02f, 0}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeOut);
        CombatScene s;
        GameObject& o = s.point("Spark", {});
        GameObject& child = s.point("Glow", {}, &o);
        o.add<DestroySelf>().TimeOut = c.timeOut;
        Ref<GameObject> ref(&o), childRef(&child);
        s.frames(c.framesAlive);
        EXPECT_TRUE(ref);
        s.frames(1);
        // The child has no timer of its own and goes with its parent.
        EXPECT_FALSE(ref);
        EXPECT_FALSE(childRef);
    }
}

TEST(SpawnTrigger, LogsEachTouchAndEachMatchingTagInOrder) {
    struct Case {
        const char* otherTag;
        const char* ground;
        const char* rock;
        const char* tree;
        std::vector<std::string> messages;
    };
    // Each tag is compared on its own, so a tag set for both Ground and Rock logs both, in that
    // order after the plain line.
    const Case cases[] = {
        {"Stone", "Ground", "Rock", "Tree", {"Triggered"}},
        {"Ground", "Ground", "Ground", "Tree", {"Triggered", "Triggered by Ground", "Triggered by Rock"}},
        {"Rock", "Ground", "Rock", "Tree", {"Triggered", "Triggered by Rock"}},
        {"Tree", "Ground", "Rock", "Tree", {"Triggered", "Triggered by Tree"}},
        {"", "", "", "", {"Triggered"}},  // unset tags match nothing, not even an untagged object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherTag);
        CombatScene s;
        GameObject& spawner = s.point("Spawner", {});
        spawner.setActive(false);
        s.solid("Floor", c.otherTag, {0, 0, 1.5f});
        {
            Scene::BuildScope scope(s.scene);
            GameObject& seed = s.point("Seed", {});
            // The seed's front starts at z = 0.25 and the floor's face is at z = 1, so at speed 5
            // they meet after about 0.15 s, or eight of the 30 frames.
            s.floating(seed).setVelocity({0, 0, 5});
            s.box(seed, {0.5f, 0.5f, 0.5f});
            SpawnTrigger& t = seed.add<SpawnTrigger>();
            t.Ground = c.ground;
            t.Rock = c.rock;
            t.Tree = c.tree;
            t.spawner = Ref<GameObject>(&spawner);
        }
        LogCapture cap;
        s.frames(30);
        std::vector<std::string> logged;
        // Finding the text at position 0 makes this a prefix test, which leaves out other info
        // messages.
        for (const std::string& m : cap.messages(LogLevel::Info))
            if (m.rfind("Triggered", 0) == 0) logged.push_back(m);
        EXPECT_EQ(logged, c.messages);
        // The first message comes with any touch; a second one means that a tag matched, and only
        // then is the spawner switched on.
        EXPECT_EQ(spawner.activeSelf(), c.messages.size() > 1);
    }
}

}  // namespace
}  // namespace vt
