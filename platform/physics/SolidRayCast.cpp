/*
 * Finds the nearest solid hit with one depth-first walk over each of the broadphase's two trees.
 * Boxes are tested first, and a leaf's child colliders are then tested exactly in their own
 * frames. The best distance so far is shared by both walks, so a hit shortens the ray for the
 * boxes and colliders tested after it.
 */
#include "platform/physics/SolidRayCast.h"

#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PrimitiveRayTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vt {

namespace {

// `inverse` holds 1 / direction per axis, computed once so that the box tests multiply instead of
// dividing.
struct Ray {
    btVector3 from, direction, inverse;
};

// Where the ray enters the box, if it does before `limit`.
bool entersBox(const Ray& ray, const btDbvtVolume& box, btScalar limit, btScalar& enter) {
    // The ray's stretch inside the box is narrowed axis by axis, starting from 0 to `limit`. From
    // x = 5 along -x, a box from 2 to 4 gives t0 = 3 and t1 = 1, swapped to enter at 1 and leave
    // at 3. An origin inside the box enters at 0.
    btScalar near = 0, far = limit;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar lo = box.Mins()[axis], hi = box.Maxs()[axis];
        const btScalar o = ray.from[axis];
        // A ray parallel to this pair of faces is either between them all along or misses the box.
        // Multiplying by the infinite inverse could also give 0 * infinity, which is not a number.
        if (ray.direction[axis] == 0) {
            if (o < lo || o > hi) return false;
            continue;
        }
        btScalar t0 = (lo - o) * ray.inverse[axis];
        btScalar t1 = (hi - o) * ray.inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    enter = near;
    return true;
}

class Walk {
public:
    // The distance limit serves as the first best, so boxes beyond it are not entered.
    Walk(const Ray& ray, btScalar maxDistance) : ray_(ray), best_(maxDistance) {}

    void tree(const btDbvtNode* root) {
        btScalar enter;
        if (!root || !entersBox(ray_, root->volume, best_, enter)) return;
        // The stack holds at most one node more than the tree is deep.
        Stack stack;
        stack.push({root, enter});
        while (!stack.empty()) {
            const Entry e = stack.pop();
            if (e.enter > best_) continue;  // a nearer hit was found meanwhile
            if (e.node->isleaf()) {
                leaf(*static_cast<const btBroadphaseProxy*>(e.node->data));
                continue;
            }
            btScalar t0, t1;
            const bool in0 = entersBox(ray_, e.node->childs[0]->volume, best_, t0);
            const bool in1 = entersBox(ray_, e.node->childs[1]->volume, best_, t1);
            // The nearer child is taken first.
            if (in0 && in1) {
                // The farther child is pushed first, so the nearer is popped first and its hits
                // may rule the farther one out at the check above.
                const bool firstNearer = t0 <= t1;
                stack.push(firstNearer ? Entry{e.node->childs[1], t1} : Entry{e.node->childs[0], t0});
                stack.push(firstNearer ? Entry{e.node->childs[0], t0} : Entry{e.node->childs[1], t1});
            } else if (in0) {
                stack.push({e.node->childs[0], t0});
            } else if (in1) {
                stack.push({e.node->childs[1], t1});
            }
        }
    }

    std::optional<SolidRayHit> result() const { return hit_; }

private:
    struct Entry {
        const btDbvtNode* node;
        btScalar enter;
    };
    // Nodes still to visit: on the call stack for any tree of sensible depth, on the heap beyond.
    class Stack {
    public:
        bool empty() const { return size_ == 0 && spill_.empty(); }
        void push(const Entry& e) {
            if (size_ < kInline) inline_[size_++] = e;
            else spill_.push_back(e);
        }
        // The spill is filled only once the inline array is full, so emptying it first keeps last
        // in, first out. The caller must check empty() beforehand.
        Entry pop() {
            if (!spill_.empty()) {
                const Entry e = spill_.back();
                spill_.pop_back();
                return e;
            }
            return inline_[--size_];
        }

    private:
        static constexpr int kInline = 128;
        Entry inline_[kInline];
        int size_ = 0;
        std::vector<Entry> spill_;
    };

    void leaf(const btBroadphaseProxy& proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        PhysicsActor* actor = PhysicsActor::of(object);
        if (!actor || actor->isTrigger() || actor->empty()) return;
        const btTransform& pose = object->getWorldTransform();
        for (const ActorChild& child : actor->children) {
            const btTransform world = pose * child.local;
            // Into the collider's frame (a rotation and a translation; v * M turns by the inverse).
            const btVector3 origin = world.invXform(ray_.from);
            // Turning keeps the unit length, so distances in the child's frame are world distances
            // too.
            const btVector3 direction = ray_.direction * world.getBasis();
            const auto found = primitiveRayTest(child.geometry, origin, direction, best_);
            // Until something is hit, a distance equal to the limit still counts; after that a tie
            // keeps the earlier collider.
            if (!found || (hit_ && found->distance >= best_)) continue;
            best_ = found->distance;
            hit_ = SolidRayHit{actor, &child, found->distance, world.getBasis() * found->normal};
        }
    }

    Ray ray_;
    btScalar best_;
    std::optional<SolidRayHit> hit_;
};

}  // namespace

std::optional<SolidRayHit> castSolidRay(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& direction,
                                        btScalar maxDistance) {
    Ray ray{from, direction, btVector3(0, 0, 0)};
    for (int axis = 0; axis < 3; ++axis)
        ray.inverse[axis] = direction[axis] == 0 ? std::numeric_limits<btScalar>::infinity() : 1 / direction[axis];
    Walk walk(ray, maxDistance);
    // Bullet keeps moving and resting proxies in two trees.
    walk.tree(broadphase.m_sets[0].m_root);
    walk.tree(broadphase.m_sets[1].m_root);
    return walk.result();
}

}  // namespace vt
