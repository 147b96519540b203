#include "app/sim/AnalyticsCommand.h"
#include "app/sim/GameSetup.h"
#include "app/sim/GameTypes.h"
#include "app/sim/ProgressCommand.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"

int main(int argc, char** argv) {
    vt::registerGameTypes();
    vt::SimOptions options;
    if (auto exit = vt::parseSimOptions(argc, argv, options)) return *exit;
    vt::setUpProcess(options.setup);
    if (!options.progressCommand.empty()) return vt::runProgressCommand(options);
    if (options.analyticsCommand) return vt::printAnalyticsOutbox();
    return vt::runSimulation(options);
}
