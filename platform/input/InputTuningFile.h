#pragma once
// Reads the game's input tuning, a small JSON file of the content:
//   {"axes": {"Horizontal": {"keyRampPerSecond": 60, "stickDeadZone": 0.15,
//                            "keyStrength": 2.1, "stickStrength": 2.1}}}
// Every key is optional (an axis keeps the value it has for a missing one). A missing or bad file,
// an unknown axis or key, or a value out of its range is reported with the file and the place,
// and leaves the input as it was.
#include "platform/scene/LoadError.h"

#include <string>
#include <vector>

namespace vt {

class Input;

bool loadInputTuning(Input& input, const std::string& path, std::vector<LoadError>& errors);

}  // namespace vt
