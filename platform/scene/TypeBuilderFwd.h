#pragma once
// All a behaviour's header needs to declare the list of its scene surface,
//   static void describe(TypeBuilder<Player>& t);
// The .cpp that writes the list includes platform/scene/TypeRegistry.h.

namespace vt {

template <class T>
class TypeBuilder;

}  // namespace vt
