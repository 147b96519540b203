/*
 * Runs one headless session from options to exit status: services first, then the content, then
 * either the level check or a started scene driven frame by frame. Each frame takes its inputs
 * from the script and the autopilot before the engine steps, and the run summary looks at the
 * result afterwards. The summary, replay and report are written once the frames end. The final
 * status depends on how many errors were logged since the start.
 */
#include "app/sim/SimRunner.h"

#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "app/sim/Autopilot.h"
#include "app/sim/InputScript.h"
#include "app/sim/LevelCheck.h"
#include "app/sim/RunSummary.h"
#include "app/sim/StateReport.h"
#include "platform/core/Log.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"
#include "replay/ReplayRecorder.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace vt {

namespace {
bool writeReport(const std::string& path, const nlohmann::json& report) {
    const std::string text = report.dump(2) + "\n";
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // One test after the write also covers a file that did not open, since the stream is then
    // already in a failed state.
    if (!out) {
        Log::error("Cannot write the report " + path);
        return false;
    }
    return true;
}
}  // namespace

int runSimulation(const SimOptions& o) {
    const long long errorsBefore = Log::errorCount();
    Engine engine;
    provideServices(engine, o.setup);
    // Declared after the engine, so it is destroyed before it on every return path below.
    const ServicesAtExit servicesAtExit(engine);
    {
        std::vector<LoadError> errors;
        if (!loadContent(engine, o.content, errors)) {
            // In check mode unusable content is itself a finding, so it goes out as problem lines
            // instead of log errors.
            if (o.check) return reportUnusableBuildList(errors);
            logLoadErrors(errors);
            return 1;
        }
    }
    if (o.check) return runLevelCheck(engine);

    InputScript script;
    if (!o.script.empty()) {
        std::string error;
        if (!script.load(o.script, error)) {
            Log::error(error);
            return 1;
        }
    }
    // The run-variant controllers advance their counters as the level starts: store the one before.
    if (PreferenceStore* prefs = engine.service<PreferenceStore>()) {
        // Must happen before startScene. Layout 3 stores 2; security group 3 stores 2 * 3 - 2 = 4,
        // as successive groups lie two counts apart. With 0 the stored counter is left alone.
        if (o.flagLayout) prefs->setInt(PreferenceKeys::NextLevelLaunched, o.flagLayout - 1);
        if (o.securityGroup) prefs->setInt(PreferenceKeys::NewLevelLaunched, 2 * o.securityGroup - 2);
    }
    if (!startScene(engine, o.scene, o.content)) return 1;

    long long frames = 0;
    // --frames wins over --seconds; with neither, the run lasts 10 seconds of game time. Part
    // frames round up, but the small subtraction absorbs float error: 0.02f is slightly below
    // 0.02, so 10 / dt comes to just over 500 and would otherwise round up to 501.
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = static_cast<long long>(std::ceil(*o.seconds / o.dt - 1e-4));
    else frames = static_cast<long long>(std::ceil(10.0 / o.dt - 1e-4));

    double elapsed = 0;
    Autopilot autopilot;
    RunSummary summary;
    for (long long f = 0; f < frames && !engine.quitRequested(); ++f) {
        // The script gets the time and index before the step, so the first frame sees 0 and 0.
        script.apply(engine, elapsed, f);
        if (o.autopilot) autopilot.drive(engine);
        engine.frame(o.dt);
        elapsed += o.dt;
        // Asking for a summary also shortens the run: without it the loop goes on to the last
        // frame or a quit request.
        if (!o.summary.empty()) {
            summary.watch(engine);
            if (summary.over()) break;
        }
    }
    if (!o.summary.empty()) {
        const std::string line = summary.json().dump() + "\n";
        if (o.summary == "-") {
            std::fwrite(line.data(), 1, line.size(), stdout);
        } else {
            std::ofstream out(o.summary, std::ios::binary | std::ios::trunc);
            out << line;
            if (!out) Log::error("Cannot write the run summary " + o.summary);
        }
    }
    Log::info("Ran " + std::to_string(frames) + " frames; scene '" + engine.activeSceneName() + "'");
    if (ReplayRecorder* recorder = engine.service<ReplayRecorder>()) {
        recorder->finish();  // a run still on the road when the frames ran out
        if (!o.record.empty()) {
            std::string error;
            if (recorder->lastReplay().empty()) Log::error("No run was recorded to write to " + o.record);
            else if (!AtomicFile::writeWhole(o.record, recorder->lastReplay(), &error))
                Log::error("Cannot write the replay " + o.record + ": " + error);
        }
    }
    if (!o.report.empty() && !writeReport(o.report, engineReport(engine))) return ExitLoadFailed;
    SaveSystem::waitForSaves();  // their failures count too
    finishServices(engine);      // and so do the services file's
    // Counted only after saves and services are done, and from before the services were provided,
    // so errors in setup and shutdown affect the status too.
    const long long errors = Log::errorCount() - errorsBefore;
    if (errors > 0) {
        Log::warning("The run logged " + std::to_string(errors) + (errors == 1 ? " error" : " errors"));
        return ExitRunErrors;
    }
    return ExitOk;
}

}  // namespace vt
