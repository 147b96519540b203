#include "platform/physics/EventDelivery.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace vt {

namespace {
void sendTo(GameObject& receiver, PhysicsEventKind kind, Collider& other) {
    if (receiver.pendingDestroy() || !receiver.activeInScene()) return;
    // A copy: a handler may add components to its own object.
    const auto components = receiver.components();
    for (const auto& c : components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->live()) continue;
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
