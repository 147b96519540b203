// The exact capsule-box contact against Bullet's general convex algorithm on the same pair: the
// same point (the middle of a flat stretch of closest points), normal and depth for capsules resting on, leaning over
// and beside boxes, turned boxes, either order of the pair, and a deep overlap (handed to the general algorithm). Then
// a capsule in a scene: it comes to rest on a box at the height its shape gives and stops at a wall.
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <optional>
#include <string>

namespace vt {
namespace {

struct Contact {
    btVector3 onB, normalOnB;
    btScalar distance;
};

struct Pair {
    btCapsuleShape capsule{0.4f, 1.2f};
    btBoxShape box{btVector3(2, 0.5f, 1.5f)};
    btCollisionObject capsuleObject, boxObject;
};

// The deepest point one algorithm finds for the pair in one pass, capsule first or box first.
std::optional<Contact> contactOf(btCollisionAlgorithmCreateFunc& make, Pair& pair, bool capsuleFirst) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btCollisionObject& o0 = capsuleFirst ? pair.capsuleObject : pair.boxObject;
    btCollisionObject& o1 = capsuleFirst ? pair.boxObject : pair.capsuleObject;
    const btCollisionObjectWrapper w0(nullptr, o0.getCollisionShape(), &o0, o0.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper w1(nullptr, o1.getCollisionShape(), &o1, o1.getWorldTransform(), -1, -1);
    btCollisionAlgorithmConstructionInfo ci(&dispatcher, -1);
    btCollisionAlgorithm* algorithm = make.CreateCollisionAlgorithm(ci, &w0, &w1);
    btManifoldResult result(&w0, &w1);
    algorithm->processCollision(&w0, &w1, btDispatcherInfo(), &result);
    std::optional<Contact> found;
    const btPersistentManifold* manifold = result.getPersistentManifold();
    for (int i = 0; manifold && i < manifold->getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold->getContactPoint(i);
        if (!found || p.getDistance() < found->distance)
            found = Contact{p.getPositionWorldOnB(), p.m_normalWorldOnB, p.getDistance()};
    }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return found;
}

TEST(CapsuleBoxContact, MatchesTheGeneralConvexTest) {
    struct Case {
        std::string name;
        btTransform capsule;
        btTransform box;
        // Half the stretch of closest points where the capsule lies flat along a face: the
        // general test takes any point of it, the exact one its middle.
        btScalar stretch = 0;
    };
    const btTransform level = btTransform::getIdentity();
    const btQuaternion upright = btQuaternion::getIdentity();
    const btQuaternion lying(btVector3(0, 0, 1), SIMD_HALF_PI);
    const btQuaternion leaning(btVector3(1, 0.3f, 0).normalized(), 0.6f);
    const btTransform turned(btQuaternion(btVector3(0.2f, 1, 0.4f).normalized(), 0.9f), btVector3(0.3f, -0.2f, 0.1f));
    const Case cases[] = {
        {"upright, resting on the top", btTransform(upright, btVector3(0.5f, 1.49f, 0.2f)), level},
        {"upright, a little above the top", btTransform(upright, btVector3(0, 1.505f, 0)), level},
        {"lying across the top", btTransform(lying, btVector3(0.3f, 0.88f, -0.4f)), level, 0.6f},
        {"leaning over an edge", btTransform(leaning, btVector3(2.1f, 1.2f, 0.4f)), level},
        {"past a corner", btTransform(leaning, btVector3(2.3f, 0.9f, 1.8f)), level},
        {"against a side", btTransform(upright, btVector3(0, 0, 1.88f)), level},
        {"on a turned box", btTransform(leaning, btVector3(0.4f, 1.3f, 0.2f)), turned},
        {"far above", btTransform(upright, btVector3(0, 4, 0)), level},
        {"sunk deep into the box", btTransform(lying, btVector3(0.2f, 0.3f, 0)), level},
    };
    Pair pair;
    pair.capsuleObject.setCollisionShape(&pair.capsule);
    pair.boxObject.setCollisionShape(&pair.box);
    btDefaultCollisionConfiguration configuration;
    for (const Case& c : cases)
        for (bool capsuleFirst : {true, false}) {
            SCOPED_TRACE(c.name + (capsuleFirst ? ", capsule first" : ", box first"));
            pair.capsuleObject.setWorldTransform(c.capsule);
            pair.boxObject.setWorldTransform(c.box);
            btCollisionAlgorithmCreateFunc* general = configuration.getCollisionAlgorithmCreateFunc(
                capsuleFirst ? CAPSULE_SHAPE_PROXYTYPE : BOX_SHAPE_PROXYTYPE,
                capsuleFirst ? BOX_SHAPE_PROXYTYPE : CAPSULE_SHAPE_PROXYTYPE);
            CapsuleBoxAlgorithm::CreateFunc exact(general);
            const std::optional<Contact> want = contactOf(*general, pair, capsuleFirst);
            const std::optional<Contact> got = contactOf(exact, pair, capsuleFirst);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!want) continue;
            EXPECT_NEAR(got->distance, want->distance, 1e-3f);
            EXPECT_LT((got->normalOnB - want->normalOnB).length(), 1e-3f);
            EXPECT_LT((got->onB - want->onB).length(), 2e-3f + c.stretch);
        }
}

class CapsuleOnBoxTest : public PhysicsFixture {
protected:
    CapsuleCollider& capsule(GameObject& o, int direction) {
        CapsuleCollider& c = o.add<CapsuleCollider>();
        c.radius = 0.3f;
        c.height = 1.6f;
        c.direction = direction;
        return c;
    }
    static void upright(RigidBody& b) { b.freezeRotationX = b.freezeRotationY = b.freezeRotationZ = true; }
};

TEST_F(CapsuleOnBoxTest, RestsOnABoxAtTheHeightOfItsShape) {
    GameObject& floor = object("floor", {0, -0.5f, 0});
    box(floor, {20, 1, 20});
    GameObject& standing = object("standing", {-2, 1.5f, 0});
    upright(standing.add<RigidBody>());
    capsule(standing, 1);
    GameObject& lying = object("lying", {2, 1.5f, 0});
    lying.add<RigidBody>();
    capsule(lying, 0);
    frames(150);
    EXPECT_NEAR(standing.transform().position().y, 0.8f, 0.02f);  // half its height
    EXPECT_NEAR(lying.transform().position().y, 0.3f, 0.02f);     // its radius
    EXPECT_NEAR(lying.transform().position().x, 2, 0.05f);        // it does not roll off by itself
}

TEST_F(CapsuleOnBoxTest, StopsAtAWallItHits) {
    GameObject& floor = object("floor", {0, -0.5f, 0});
    box(floor, {20, 1, 20});
    GameObject& wall = object("wall", {0, 1, 3});
    box(wall, {4, 2, 1});
    GameObject& runner = object("runner", {0, 0.8f, 0});
    RigidBody& body = runner.add<RigidBody>();
    upright(body);
    capsule(runner, 1);
    EventRecorder& log = recorder(runner);
    frames(10);
    body.setVelocity({0, 0, 6});
    frames(60);
    EXPECT_NEAR(runner.transform().position().z, 2.2f, 0.03f);  // the wall's face less its radius
    const Events events = log.take();
    EXPECT_NE(std::find(events.begin(), events.end(), "contact wall"), events.end());
}

}  // namespace
}  // namespace vt
