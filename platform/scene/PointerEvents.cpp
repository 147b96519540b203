#include "platform/scene/PointerEvents.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace vt {

namespace {
template <class Fn>
void forLiveBehaviours(GameObject& o, Fn fn) {
    // A copy: a hook may add or remove components.
    const auto comps = o.components();  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live()) fn(*b);
}
}  // namespace

void sendPointerDown(GameObject& o) {
    forLiveBehaviours(o, [](Behaviour& b) { b.onPointerDown(); });
}
void sendPointerUp(GameObject& o) {
    forLiveBehaviours(o, [](Behaviour& b) { b.onPointerUp(); });
}

}  // namespace vt
