#pragma once
// The combat/ component and behaviour types, added to the registry in a fixed order
// (a type that inherits another's fields comes after it).

namespace vt {

class TypeRegistry;

void registerCombatTypes(TypeRegistry& registry);

}  // namespace vt
