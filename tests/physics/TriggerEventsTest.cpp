#include "PhysicsFixture.h"

#include <algorithm>

namespace vt {
namespace {

// A static trigger volume at the origin and a floating van 10 units to its right.
class TriggerEventsTest : public PhysicsFixture {
protected:
    TriggerEventsTest() : zone(object("zone")), van(object("van", {10, 0, 0})) {
        box(zone, {4, 4, 4}, true);
        floatingBody(van);
        box(van);
        zoneLog = &recorder(zone);
        vanLog = &recorder(van);
        frames();
    }
    void moveVan(Vec3 p) { van.transform().setPosition(p); }

    GameObject& zone;
    GameObject& van;
    EventRecorder* zoneLog;
    EventRecorder* vanLog;
};

TEST_F(TriggerEventsTest, EnterStayAndExitOnBothSides) {
    EXPECT_TRUE(zoneLog->take().empty());
    moveVan({0, 0, 0});
    frames();
    EXPECT_EQ(zoneLog->take(), (Events{"enter van", "stay van"}));
    EXPECT_EQ(vanLog->take(), (Events{"enter zone", "stay zone"}));
    frames(2);
    EXPECT_EQ(zoneLog->take(), (Events{"stay van", "stay van"}));
    EXPECT_EQ(vanLog->take(), (Events{"stay zone", "stay zone"}));
    moveVan({10, 0, 0});
    frames(2);
    EXPECT_EQ(zoneLog->take(), (Events{"exit van"}));
    EXPECT_EQ(vanLog->take(), (Events{"exit zone"}));
}

TEST_F(TriggerEventsTest, OverlapComesFromTheShapesNotTheirBounds) {
    // A sphere whose bounding box reaches into the zone's corner while the sphere itself does not.
    GameObject& ball = object("ball", {2.6f, 2.6f, 2.6f});
    floatingBody(ball);
    ball.add<SphereCollider>().radius = 0.9f;
    frames();
    EXPECT_TRUE(zoneLog->take().empty());
    ball.transform().setPosition({2.4f, 0, 0});  // the sphere now reaches 0.5 into the zone
    frames();
    EXPECT_EQ(zoneLog->take(), (Events{"enter ball", "stay ball"}));
}

TEST_F(TriggerEventsTest, TriggersDoNotPushBodies) {
    moveVan({-3, 0, 0});
    van.get<RigidBody>()->setVelocity({10, 0, 0});
    frames(30);  // straight through the zone
    expectNear(van.get<RigidBody>()->velocity(), {10, 0, 0});
    expectNear(van.transform().position(), {-3 + 10 * 30 * kStep, 0, 0}, 1e-3f);
    const Events log = zoneLog->take();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "enter van");
    EXPECT_EQ(log.back(), "exit van");
}

TEST_F(TriggerEventsTest, APairNeedsARigidBody) {
    struct Case {
        const char* name;
        bool body;
        bool kinematic;
        bool expectEvents;
    };
    const Case cases[] = {
        {"static", false, false, false}, {"kinematic", true, true, true}, {"dynamic", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& visitor = object(c.name, {0, 0, 0});
        if (c.body) {
            RigidBody& b = floatingBody(visitor);
            b.isKinematic = c.kinematic;
        }
        box(visitor);
        frames();
        EXPECT_EQ(!zoneLog->take().empty(), c.expectEvents);
        visitor.destroy();
        frames();
        zoneLog->take();
    }
}

TEST_F(TriggerEventsTest, EachColliderOfABodyIsItsOwnPairAndEventsReachBothObjects) {
    // The van gets two tagged colliders on child objects, each with a recorder of its own.
    GameObject& front = object("front", {0, 0, 1}, &van);
    GameObject& back = object("back", {0, 0, -1}, &van);
    front.setTag("Player");
    back.setTag("Player");
    box(front);
    box(back);
    EventRecorder& frontLog = recorder(front);
    EventRecorder& backLog = recorder(back);
    moveVan({0, 0, 0});
    frames();
    for (EventRecorder* log : {vanLog, zoneLog, &frontLog, &backLog}) log->take();
    frames();
    // The zone sees three colliders of the van stay: its own box and the two tagged children.
    Events zoneEvents = zoneLog->events;
    std::sort(zoneEvents.begin(), zoneEvents.end());
    EXPECT_EQ(zoneEvents, (Events{"stay back", "stay front", "stay van"}));
    int tagged = 0;
    for (Collider* other : zoneLog->others) {
        tagged += other->tag() == "Player";
        EXPECT_EQ(other->attachedRigidBody(), van.get<RigidBody>());
    }
    EXPECT_EQ(tagged, 2);
    // A child's event reaches the child and the body's object, each with the zone.
    EXPECT_EQ(frontLog.take(), (Events{"stay zone"}));
    EXPECT_EQ(backLog.take(), (Events{"stay zone"}));
    EXPECT_EQ(vanLog->take(), (Events{"stay zone", "stay zone", "stay zone"}));
    for (Collider* other : vanLog->others) EXPECT_EQ(&other->object(), &zone);
}

TEST_F(TriggerEventsTest, ABodysOwnCollidersNeverPairWithEachOther) {
    GameObject& sensor = object("sensor", {0, 0, 0.5f}, &van);  // overlaps the van's own box
    box(sensor, {2, 2, 2}, true);
    EventRecorder& sensorLog = recorder(sensor);
    frames(2);
    EXPECT_TRUE(vanLog->take().empty());
    EXPECT_TRUE(sensorLog.take().empty());
    moveVan({0, 0, 0});  // the sensor is a trigger of a body: it meets the zone
    frames();
    EXPECT_EQ(sensorLog.take(), (Events{"enter zone", "stay zone"}));
}

TEST_F(TriggerEventsTest, ADestroyedColliderEndsItsPairsAtTheEndOfTheFrame) {
    moveVan({0, 0, 0});
    frames();
    zoneLog->take();
    vanLog->take();
    const auto keptLog = vanLog->sharedFromThis();  // outlives the van's removal
    van.destroy();
    frames();
    // It still counted during the frame, and the zone got the exit as the van left.
    EXPECT_EQ(zoneLog->take(), (Events{"stay van", "exit van"}));
    EXPECT_TRUE(vanLog->events.empty());  // an object awaiting destruction hears nothing
    frames();
    EXPECT_TRUE(zoneLog->take().empty());
}

TEST_F(TriggerEventsTest, ADeactivatedColliderEndsItsPairsAtTheNextStepAndComesBack) {
    moveVan({0, 0, 0});
    frames();
    zoneLog->take();
    vanLog->take();
    van.setActive(false);
    frames();
    EXPECT_EQ(zoneLog->take(), (Events{"exit van"}));
    EXPECT_TRUE(vanLog->take().empty());
    frames();
    EXPECT_TRUE(zoneLog->take().empty());
    van.setActive(true);
    frames();
    EXPECT_EQ(zoneLog->take(), (Events{"enter van", "stay van"}));
}

TEST_F(TriggerEventsTest, HandlersMayDestroyAndDeactivateWhatTheyMeet) {
    // The van takes two flags in one step: it destroys the first and switches the second off.
    GameObject& flag1 = object("flag1", {10, 0, 0});
    GameObject& flag2 = object("flag2", {10, 0, 0.5f});
    box(flag1, {1, 1, 1}, true);
    box(flag2, {1, 1, 1}, true);
    EventRecorder& flag1Log = recorder(flag1);
    const auto keptLog = flag1Log.sharedFromThis();  // outlives flag1's removal
    EventRecorder& flag2Log = recorder(flag2);
    vanLog->hook = [&](const std::string& kind, Collider& other) {
        if (kind != "enter") return;
        if (&other.object() == &flag1) flag1.destroy();
        if (&other.object() == &flag2) flag2.setActive(false);
    };
    frames();
    EXPECT_EQ(vanLog->take(), (Events{"enter flag1", "enter flag2", "stay flag1", "exit flag1"}));
    // The flags heard nothing once the handler had ended them; flag2 left at once, flag1 at the
    // end of the frame.
    EXPECT_TRUE(flag1Log.take().empty());
    EXPECT_TRUE(flag2Log.take().empty());
    frames();
    EXPECT_EQ(vanLog->take(), (Events{"exit flag2"}));
}

}  // namespace
}  // namespace vt
