/*
 * Walks from the object up through its parents for a name to show; a Hazard with an empty
 * displayName is passed over and the search goes on.
 */
#include "run/Hazard.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

std::string Hazard::nameOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Hazard* h = o->get<Hazard>(); h && !h->displayName.empty()) return h->displayName;
    return object.tag().empty() ? object.name() : object.tag();
}

void Hazard::describe(TypeBuilder<Hazard>& t) { t.field("displayName", &Hazard::displayName); }

}  // namespace vt
