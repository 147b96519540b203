/*
 * Carries out the two progress commands on the player's record. Showing loads it and prints one
 * JSON line; setting checks the values, builds a record and saves it. Both give the exit status
 * back to the caller.
 */
#include "app/sim/ProgressCommand.h"

#include "platform/core/Log.h"
#include "storage/SaveSystem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace vt {

std::string exactJsonNumber(float value) {
    if (!std::isfinite(value)) return "null";
    char text[64];
    // A whole count in all its digits (16777216, not 1.677722E+07); otherwise the shortest text
    // that reads back as the same float.
    if (value == std::trunc(value) && std::fabs(value) < 1e18f) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    // Nine significant digits are enough to restore any float, so the loop always ends with a
    // faithful text. One third fails with 6 and 7 digits and stops at 8 with 0.33333334.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

int runProgressCommand(const SimOptions& o) {
    if (o.progressCommand == "show") {
        const auto record = SaveSystem::LoadPlayer();
        if (!record) return ExitLoadFailed;  // the loader has logged why
        std::printf("{\"Level\":%d,\"yellowFlag\":%s}\n", record->Level, exactJsonNumber(record->yellowFlag).c_str());
        return ExitOk;
    }
    if (o.progressCommand == "set") {
        // Both values must be present here; the command line makes them required for this command.
        const double flags = *o.progressFlags;
        const int level = *o.progressLevel;
        // Checked before the cast below, since converting a double beyond the float range is
        // undefined.
        if (!std::isfinite(flags) || std::fabs(flags) > std::numeric_limits<float>::max()) {
            Log::error("The flag count " + std::to_string(flags) + " is beyond what the game can hold");
            return ExitBadValue;
        }
        if ((flags < 0 || level < 0) && !o.progressForce) {
            Log::error(std::string("A negative ") + (level < 0 ? "level" : "flag count") +
                       " is not something the game makes; give --force to store it all the same");
            return ExitBadValue;
        }
        const PlayerData record(level, static_cast<float>(flags));
        // Floats skip whole numbers above 16777216, so 16777217 is stored as 16777216 and the user
        // is told.
        if (static_cast<double>(record.yellowFlag) != flags)
            Log::warning("The flag count is stored as " + exactJsonNumber(record.yellowFlag) +
                         ", the nearest value the progress file holds");
        // Success needs both steps: the save accepted, then the wait for it gone well.
        return SaveSystem::SavePlayer(record) && SaveSystem::waitForSaves() ? ExitOk : ExitRunErrors;
    }
    return ExitBadValue;
}

}  // namespace vt
