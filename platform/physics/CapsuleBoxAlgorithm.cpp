#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace vt {

namespace {

// Below this distance between the segment and the inner box the overlap is deep enough to need
// Bullet's penetration solver, as GJK itself does near touching cores.
constexpr btScalar kDeepCore = 1e-3f;

struct Closest {
    btScalar distance2;
    btVector3 onSegment, onBox;  // in the box's frame
};

// The closest points of the segment a + t d (t in 0..1) and the box |x_i| <= h_i. The squared
// distance is convex and quadratic between the values of t where the segment crosses a face
// plane, so the minimum of each such piece is found exactly and the least one kept.
Closest segmentToBox(const btVector3& a, const btVector3& d, const btVector3& h) {
    std::array<btScalar, 8> cuts{};
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar plane : {h[i], -h[i]}) {
            const btScalar t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int k = 1; k < n; ++k)  // at most eight: an insertion sort
        for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

    // Where the segment lies flat along a face the closest points form a stretch of it: take
    // its middle, as a contact there pushes evenly.
    btScalar best = BT_LARGE_FLOAT, first = 0, last = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btVector3 mid = a + d * ((t0 + t1) * 0.5f);
        // The face planes each axis is beyond on this piece give the squared distance
        // sum (a_i + t d_i - s_i h_i)^2 = A t^2 + B t + C.
        btScalar qa = 0, qb = 0, qc = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar s;
            if (mid[i] > h[i]) s = h[i];
            else if (mid[i] < -h[i]) s = -h[i];
            else continue;
            qa += d[i] * d[i];
            qb += 2 * d[i] * (a[i] - s);
            qc += (a[i] - s) * (a[i] - s);
        }
        const bool level = qa <= 1e-12f;
        const btScalar t = level ? t0 : std::clamp(-qb / (2 * qa), t0, t1);
        const btScalar dist2 = std::max(btScalar(0), (qa * t + qb) * t + qc);
        const btScalar tolerance = 1e-5f * (best + 1e-4f);
        if (dist2 < best - tolerance) {
            best = dist2;
            first = t;
            last = level ? t1 : t;
        } else if (dist2 <= best + tolerance) {
            last = level ? t1 : t;
        }
    }
    const btVector3 p = a + d * ((first + last) * 0.5f);
    const btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                      std::clamp(p.z(), -h.z(), h.z()));
    return {(p - q).length2(), p, q};
}

}  // namespace

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (mem) CapsuleBoxAlgorithm(ci, body0, body1, general);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold), generalFunc_(general) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (general_) {
        general_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(general_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = capsuleFirst ? body1 : body0;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());

    // The capsule's segment in the box's frame.
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 from = boxPose.invXform(capsulePose * -half);
    const btVector3 to = boxPose.invXform(capsulePose * half);
    const Closest c = segmentToBox(from, to - from, box->getHalfExtentsWithoutMargin());

    if (c.distance2 < kDeepCore * kDeepCore) {
        if (!general_) {
            btCollisionAlgorithmConstructionInfo ci(m_dispatcher, -1);
            ci.m_manifold = manifold_;
            general_ = generalFunc_->CreateCollisionAlgorithm(ci, body0, body1);
        }
        general_->processCollision(body0, body1, info, result);
    } else {
        const btScalar core = btSqrt(c.distance2);
        const btScalar capsuleMargin = capsule->getMargin(), boxMargin = box->getMargin();
        // From the box towards the capsule, in world axes.
        const btVector3 normal = boxPose.getBasis() * ((c.onSegment - c.onBox) / core);
        const btScalar depth = core - capsuleMargin - boxMargin;
        // Bullet takes the normal on the second body and a point on its surface.
        if (capsuleFirst) result->addContactPoint(normal, boxPose * c.onBox + normal * boxMargin, depth);
        else result->addContactPoint(-normal, boxPose * c.onSegment - normal * capsuleMargin, depth);
    }
    if (ownManifold_) result->refreshContactPoints();
}

}  // namespace vt
