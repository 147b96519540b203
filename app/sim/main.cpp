/*
 * Runs one command of the headless program: option parsing can end the process with its own exit
 * code, otherwise process setup comes first and a single branch supplies the status.
 */
#include "app/game/GameSetup.h"
#include "app/game/GameTypes.h"
#include "app/sim/AnalyticsCommand.h"
#include "app/sim/ProgressCommand.h"
#include "app/sim/ReplayCommand.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "platform/core/Log.h"
#include "storage/SaveSystem.h"

int main(int argc, char** argv) {
    vt::registerGameTypes();
    vt::SimOptions options;
    if (auto exit = vt::parseSimOptions(argc, argv, options)) return *exit;
    vt::setUpProcess(options.setup);
    int status = 0;
    // The first match wins, so a progress command hides a replay given beside it.
    if (!options.progressCommand.empty()) status = vt::runProgressCommand(options);
    else if (options.analyticsCommand) status = vt::printAnalyticsOutbox();
    else if (options.replaysCommand) status = vt::listReplays();
    else if (!options.replay.empty()) status = vt::playReplay(options);
    else status = vt::runSimulation(options);
    // Every branch passes through here, so pending saves finish before the log is flushed.
    vt::SaveSystem::waitForSaves();
    vt::Log::flush();
    return status;
}
