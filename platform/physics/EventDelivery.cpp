#include "platform/physics/EventDelivery.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace vt {

namespace {
void sendTo(GameObject& receiver, PhysicsEventKind kind, Collider& other) {
    if (receiver.pendingDestroy() || !receiver.activeInScene()) return;
    // By index over the components there are now: a handler may add components to its own
    // object, and none is freed before the end of the frame.
    const std::size_t count = receiver.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = receiver.components()[i]->asBehaviour();
        // live(), spelt out on the receiver so that it inlines: an earlier handler may have
        // destroyed or switched off the object.
        if (!b || !b->enabled || !b->started() || !b->hasOwner() || receiver.pendingDestroy() ||
            !receiver.activeInScene())
            continue;
        switch (kind) {
            case PhysicsEventKind::TriggerEnter: b->onTriggerEnter(other); break;
            case PhysicsEventKind::TriggerStay: b->onTriggerStay(other); break;
            case PhysicsEventKind::TriggerExit: b->onTriggerExit(other); break;
            case PhysicsEventKind::ContactBegin: b->onContactBegin(other); break;
        }
    }
}

void sendSide(PhysicsEventKind kind, Collider& self, Collider& other) {
    GameObject& own = self.object();
    sendTo(own, kind, other);
    RigidBody* body = self.attachedRigidBody();
    if (body && &body->object() != &own) sendTo(body->object(), kind, other);
}
}  // namespace

void deliverEvent(PhysicsEventKind kind, Collider& a, Collider& b) {
    sendSide(kind, a, b);
    sendSide(kind, b, a);
}

}  // namespace vt
