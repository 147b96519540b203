#pragma once
// The settings/ behaviour types, added to the registry in a fixed order.

namespace vt {

class TypeRegistry;

void registerSettingsTypes(TypeRegistry& registry);

}  // namespace vt
