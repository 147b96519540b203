/*
 * Reads the scene's `RunStats` and writes its values into up to four text labels. `ShowRun` does
 * all the work, at start and whenever it is called as an operation: it picks the sentence for how
 * the run ended, formats the numbers by the current culture and passes each text to `write`.
 */
#include "flow/RunResultLabels.h"

#include "flow/FlowSteps.h"
#include "platform/core/Culture.h"
#include "platform/core/TextPattern.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "run/RunStats.h"

#include <algorithm>

namespace vt {

void RunResultLabels::onStart() { ShowRun(); }

// Skips without a warning both an unset target and one that has no `Text`.
void RunResultLabels::write(const Ref<GameObject>& target, const std::string& text) {
    if (GameObject* o = target.get())
        if (Text* label = o->get<Text>()) label->text = text;
}

void RunResultLabels::ShowRun() {
    const RunStats* stats = RunStats::of(scene());
    if (!stats) {
        missing_.warnOnce(*this, "the run's record", "is not in the scene (no RunStats)");
        // With no record the labels keep whatever text they had.
        return;
    }
    const Culture& culture = Culture::current();
    // `lostText` stands unless the run ended in a crash or by being shot down and the record also
    // names a cause.
    std::string cause = lostText;
    if (stats->end() == RunStats::End::Crashed && !stats->cause().empty())
        cause = fillPattern(crashedText, {stats->cause()});
    if (stats->end() == RunStats::End::ShotDown && !stats->cause().empty())
        cause = fillPattern(shotText, {stats->cause()});
    write(causeLabel, cause);
    const float length = stats->roadLength();
    // The clamp keeps the shown distance on the road: 512 driven on a road of 500 shows as 500 of
    // 500, and a van behind its start shows 0.
    write(distanceLabel, fillPattern(distanceText, {culture.formatWhole(std::clamp(stats->distance(), 0.0f, length)),
                                                    culture.formatWhole(length)}));
    write(timeLabel, culture.formatRaceTime(stats->elapsed()));
    write(flagsLabel, fillPattern(flagsText, {culture.formatInt(stats->flags())}));
}

void RunResultLabels::describe(TypeBuilder<RunResultLabels>& t) {
    t.field("causeLabel", &RunResultLabels::causeLabel)
        .field("distanceLabel", &RunResultLabels::distanceLabel)
        .field("timeLabel", &RunResultLabels::timeLabel)
        .field("flagsLabel", &RunResultLabels::flagsLabel)
        .field("crashedText", &RunResultLabels::crashedText)
        .field("shotText", &RunResultLabels::shotText)
        .field("lostText", &RunResultLabels::lostText)
        .field("distanceText", &RunResultLabels::distanceText)
        .field("flagsText", &RunResultLabels::flagsText)
        .op("ShowRun", &RunResultLabels::ShowRun);
}

}  // namespace vt
