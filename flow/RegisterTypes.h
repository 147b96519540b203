#pragma once
// The flow/ component and behaviour types, added to the registry in a fixed order (a type that
// inherits another's fields comes after it).

namespace vt {

class TypeRegistry;

void registerFlowTypes(TypeRegistry& registry);

}  // namespace vt
