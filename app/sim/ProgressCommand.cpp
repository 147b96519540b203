#include "app/sim/ProgressCommand.h"

#include "platform/core/Culture.h"
#include "storage/SaveSystem.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vt {

int runProgressCommand(const SimOptions& o) {
    if (o.progressCommand == "show") {
        const auto record = SaveSystem::LoadPlayer();
        if (!record) return 1;  // the loader has logged why
        // The float in its shortest general form (125, 12.5, 1E+07), which is also a JSON number.
        const float flags = record->yellowFlag;
        const std::string flagsText = std::isfinite(flags) ? Culture::byName("").formatFloat(flags) : "null";
        std::printf("{\"Level\":%d,\"yellowFlag\":%s}\n", record->Level, flagsText.c_str());
        return 0;
    }
    if (o.progressCommand == "set") {
        const PlayerData record(*o.progressLevel, *o.progressFlags);
        return SaveSystem::SavePlayer(record) ? 0 : 1;
    }
    return 2;
}

}  // namespace vt
