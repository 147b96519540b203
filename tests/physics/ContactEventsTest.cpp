#include "PhysicsFixture.h"

#include <algorithm>

namespace vt {
namespace {

// A static ground whose top is at y = 0 and a crate falling onto it.
class ContactEventsTest : public PhysicsFixture {
protected:
    ContactEventsTest() : ground(object("ground", {0, -0.5f, 0})), crate(object("crate", {0, 1, 0})) {
        box(ground, {20, 1, 20});
        crate.add<RigidBody>();
        box(crate);
        groundLog = &recorder(ground);
        crateLog = &recorder(crate);
    }

    GameObject& ground;
    GameObject& crate;
    EventRecorder* groundLog;
    EventRecorder* crateLog;
};

TEST_F(ContactEventsTest, ContactBeginsOncePerTouch) {
    frames(100);  // lands and rests
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog->take(), (Events{"contact crate"}));
    EXPECT_EQ(crateLog->take(), (Events{"contact ground"}));

    crate.transform().setPosition({0, 3, 0});  // lifted away, then lands again
    crate.get<RigidBody>()->setVelocity({});
    frames(100);
    EXPECT_EQ(groundLog->take(), (Events{"contact crate"}));
}

TEST_F(ContactEventsTest, OnlyPairsOfSolidCollidersWithABodyTouch) {
    GameObject& wall = object("wall", {0, 0.5f, 5});  // static on static: never reported
    box(wall);
    EventRecorder& wallLog = recorder(wall);
    GameObject& mist = object("mist", {3, 1, 0});  // a trigger falling onto the ground
    mist.add<RigidBody>();
    box(mist, {1, 1, 1}, true);
    frames(100);
    const Events log = groundLog->take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "contact crate"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter mist"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "contact mist"), 0);
    EXPECT_TRUE(wallLog.take().empty());
    EXPECT_LT(mist.transform().position().y, -5);  // fell through: a trigger has no contacts
}

TEST_F(ContactEventsTest, TwoBodiesTouchingEachOther) {
    GameObject& other = object("other", {0, 2.5f, 0});  // lands on the crate
    other.add<RigidBody>();
    box(other);
    EventRecorder& otherLog = recorder(other);
    frames(150);
    EXPECT_EQ(otherLog.take(), (Events{"contact crate"}));
    Events crateEvents = crateLog->take();
    std::sort(crateEvents.begin(), crateEvents.end());
    EXPECT_EQ(crateEvents, (Events{"contact ground", "contact other"}));
}

TEST_F(ContactEventsTest, MaterialsCombineByTheirAverage) {
    struct Case {
        const char* name;
        float crateBounciness, groundBounciness;
        bool bounces;
    };
    // Half of a full bounce still bounces; a product of the two would not.
    const Case cases[] = {{"both dead", 0, 0, false}, {"one bouncy", 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crate.get<BoxCollider>()->bounciness = c.crateBounciness;
        ground.get<BoxCollider>()->bounciness = c.groundBounciness;
        crate.transform().setPositionAndRotation({0, 4, 0}, Quat::identity());
        crate.get<RigidBody>()->setVelocity({});
        float highest = 0;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            frames();
            const float y = crate.transform().position().y;
            if (landed) highest = std::max(highest, y);
            landed = landed || y < 0.6f;
        }
        EXPECT_EQ(highest > 1.0f, c.bounces) << highest;
    }
    struct Slide {
        float crateFriction, groundFriction;
        float speedAfter;
    };
    // A crate sliding at 3 units/s: no friction keeps it going, some friction stops it.
    const Slide slides[] = {{0, 0, 3}, {0.5f, 0.5f, 0}, {1, 0, 0}};
    for (const Slide& c : slides) {
        SCOPED_TRACE(c.crateFriction);
        crate.get<BoxCollider>()->bounciness = 0;
        crate.get<BoxCollider>()->friction = c.crateFriction;
        ground.get<BoxCollider>()->friction = c.groundFriction;
        crate.transform().setPositionAndRotation({0, 0.5f, 0}, Quat::identity());
        crate.get<RigidBody>()->setVelocity({3, 0, 0});
        crate.get<RigidBody>()->setAngularVelocity({});
        frames(50);
        EXPECT_NEAR(crate.get<RigidBody>()->velocity().x, c.speedAfter, 0.05f);
    }
}

}  // namespace
}  // namespace vt
