#pragma once
// The names by which keys are held and read: lower case, as "a".."z", "0".."9", "space",
// "return", "escape", "left shift", "f1".."f12" and the rest of a keyboard.
#include <string>

namespace vt {

class KeyNames {
public:
    // Lower case, surrounding spaces removed: "Left Shift" reads as "left shift".
    static std::string normalize(const std::string& name);
    // Whether a normalised name is a key.
    static bool known(const std::string& normalizedName);
};

}  // namespace vt
