/*
 * Samples the van's z each physics step while the run lasts, and freezes the cause and end time at
 * the first end reported. The van must report before it destroys itself, because the last sample
 * looks it up in the scene.
 */
#include "run/RunStats.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

#include <algorithm>

namespace vt {

void RunStats::onStart() { followVan(); }

void RunStats::onStep() {
    if (end_ == End::Running) followVan();
}

// The van's place: where it starts until it sets off, then the furthest it has come.
void RunStats::followVan() {
    const Player* van = Player::findVan(scene());
    if (!van) return;
    const float z = van->object().transform().position().z;
    // Before the start both values move together, so the distance stays 0. Afterwards only a gain
    // counts: from 5 to 40 and back to 38 still gives 35.
    if (!begun_) startZ_ = reached_ = z;
    else reached_ = std::max(reached_, z);
}

void RunStats::begin() {
    if (begun_) return;
    // Sampled before begun_ is set, so the start is where the van stands now, not where the last
    // step saw it.
    followVan();
    begun_ = true;
    startTime_ = scene().time();
}

void RunStats::crashedInto(const std::string& what) { stop(End::Crashed, what); }

void RunStats::shotDown() { stop(End::ShotDown, lastHurtBy_); }

void RunStats::finished() {
    followVan();
    if (const GameObject* line = finishLine.get()) reached_ = std::max(reached_, line->transform().position().z);
    stop(End::Finished, "");
}

void RunStats::stop(End how, const std::string& cause) {
    // The first end wins; a later report cannot replace its cause or time.
    if (end_ != End::Running) return;
    followVan();
    end_ = how;
    cause_ = cause;
    endTime_ = scene().time();
}

double RunStats::elapsed() const {
    if (!begun_) return 0;
    return (end_ == End::Running ? scene().time() : endTime_) - startTime_;
}

float RunStats::roadLength() const {
    const GameObject* line = finishLine.get();
    return line ? line->transform().position().z - startZ_ : 0.0f;
}

RunStats* RunStats::of(const Scene& scene) { return scene.findOfType<RunStats>(); }

void RunStats::describe(TypeBuilder<RunStats>& t) {
    t.field("finishLine", &RunStats::finishLine, FieldMeta::required("the finish line the road's length runs to"));
}

}  // namespace vt
