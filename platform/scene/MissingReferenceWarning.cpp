/*
 * Lets a behaviour act on a reference that may be empty, logging the first failure for a field and
 * staying silent after it.
 */
#include "platform/scene/MissingReferenceWarning.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void MissingReferenceWarning::warnOnce(const Component& owner, const std::string& field, const std::string& problem) {
    // The field alone is the key, so a different problem with the same field is not logged either.
    if (!warned_.insert(field).second) return;
    const TypeInfo* info = owner.typeInfo();
    const std::string type = info ? info->name : std::string("behaviour");
    const std::string objectName = owner.hasOwner() ? owner.object().name() : std::string("?");
    Log::warning(type + " on '" + objectName + "': " + field + " " + problem + "; skipping it");
}

bool MissingReferenceWarning::setActive(const Component& owner, const Ref<GameObject>& target, const std::string& field,
                                        bool active) {
    return actOn(owner, target, field, [active](GameObject& o) { o.setActive(active); });
}

}  // namespace vt
