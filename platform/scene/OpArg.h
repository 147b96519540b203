#pragma once
// The argument of an operation called by name (a button, a slider, an animation event, a script):
// none, int, float or text.
#include <string>
#include <variant>

namespace vt {

using OpArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };
const char* argKindName(ArgKind kind);

}  // namespace vt
