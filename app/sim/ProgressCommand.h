#pragma once
#include "app/sim/SimOptions.h"

namespace vt {

// `progress show`: the record as one line of JSON, exit 1 when there is none or it is damaged.
// `progress set`: writes a record through the game's own save.
int runProgressCommand(const SimOptions& options);

}  // namespace vt
