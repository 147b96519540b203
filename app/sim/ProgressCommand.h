#pragma once
#include "app/sim/SimOptions.h"

namespace vt {

#include <string>

// `progress show`: the record as one line of JSON, exit 1 when there is none or it is damaged.
// `progress set`: writes a record through the game's own save; refuses (exit 2) a flag count that
// is not finite or beyond a float, and negative values unless forced.
int runProgressCommand(const SimOptions& options);

// The float as a JSON number that reads back as the same value: a whole count in all its digits.
std::string exactJsonNumber(float value);

}  // namespace vt
