#pragma once
// The runner's replay commands: play a replay file back headless (--replay) and list the
// replays folder (replays).
#include "app/sim/SimOptions.h"
#include "replay/Replay.h"

#include <nlohmann/json.hpp>

namespace vt {

// Plays the replay of options.replay and writes its run's summary (as --summary does; stdout
// unless --summary names a file); ExitReplayDiffers when it does not reach its recorded outcome.
int playReplay(const SimOptions& options);
// One JSON line per replay of the data folder's replays folder.
int listReplays();
// The recorded outcome as JSON, for lists and reports.
nlohmann::json outcomeJson(const ReplayOutcome& outcome);

}  // namespace vt
