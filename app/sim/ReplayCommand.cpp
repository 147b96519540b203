/*
 * Steps a recorded run through a ReplaySession and turns the result into JSON and an exit status;
 * also prints the replays folder as JSON lines. During playback the session's engine is handed to
 * a RunSummary after each step, so the summary describes the run as replayed, not the recording.
 * Playback and listing share one JSON form for outcomes.
 */
#include "app/sim/ReplayCommand.h"

#include "app/game/ReplaySession.h"
#include "app/sim/RunSummary.h"
#include "platform/core/Log.h"
#include "replay/ReplayShelf.h"

#include <cstdio>
#include <fstream>

namespace vt {

nlohmann::json outcomeJson(const ReplayOutcome& o) {
    nlohmann::json j = {{"end", endName(o.end)}, {"time", o.time},     {"frames", o.frames},
                        {"flags", o.flags},      {"health", o.health}, {"distance", o.distance}};
    // The key is left out when there is no cause, so a reader must treat it as optional.
    if (!o.cause.empty()) j["cause"] = o.cause;
    return j;
}

int playReplay(const SimOptions& o) {
    ReplaySession session;
    PlaybackOptions playback;
    playback.contentFolder = o.content;
    std::string error;
    if (!session.open(o.replay, playback, error)) {
        Log::error("Cannot play the replay " + o.replay + ": " + error);
        return ExitLoadFailed;
    }
    RunSummary summary;
    while (session.state() == ReplaySession::State::Playing) {
        session.step();
        summary.watch(session.engine());
    }
    const std::string line = summary.json().dump() + "\n";
    if (o.summary.empty() || o.summary == "-") {
        std::fwrite(line.data(), 1, line.size(), stdout);
    } else {
        std::ofstream out(o.summary, std::ios::binary | std::ios::trunc);
        out << line;
        if (!out) Log::error("Cannot write the run summary " + o.summary);
    }
    // The summary is written before this test, so a run that differs still leaves one to compare.
    if (session.state() != ReplaySession::State::Matches) return ExitReplayDiffers;
    Log::info("The replay played back to its recorded outcome: " + outcomeJson(session.played()).dump());
    return ExitOk;
}

int listReplays() {
    ReplayShelf shelf(ReplayShelf::defaultFolder());
    for (const auto& l : shelf.list()) {
        nlohmann::json j = {{"file", l.path}, {"best", l.isBest}};
        // An entry without a replay still gets its line, with the problem in place of scene and
        // outcome.
        if (l.replay) {
            j["scene"] = l.replay->start.scene;
            j["recorded"] = l.replay->start.recordedAt;
            j["version"] = l.replay->start.gameVersion;
            j["outcome"] = outcomeJson(l.replay->outcome);
        } else {
            j["problem"] = l.problem;
        }
        std::printf("%s\n", j.dump().c_str());
    }
    std::fflush(stdout);
    return ExitOk;
}

}  // namespace vt
