/*
 * Writes the van's health to the labels each frame while the van exists, and settles the display
 * once it is gone. The run record then decides: a finish leaves everything as last shown, and any
 * other case, a missing record included, counts as a wreck. wrecked_ makes that final, so later
 * frames do nothing.
 */
#include "run/HealthReadout.h"

#include "platform/core/Culture.h"
#include "platform/core/TextPattern.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "run/HealthBarScript.h"
#include "run/Player.h"
#include "run/RunStats.h"

#include <algorithm>

namespace vt {

void HealthReadout::write(const Ref<GameObject>& target, const std::string& text, const char* field) {
    GameObject* o = target.get();
    Text* label = o ? o->get<Text>() : nullptr;
    if (label) label->text = text;
    else missing_.warnOnce(*this, field, "is unset or has no Text widget");
}

void HealthReadout::onFrame() {
    if (wrecked_) return;
    const GameObject* van = player.get();
    const Player* p = van && !van->pendingDestroy() ? van->get<Player>() : nullptr;
    if (p) {
        const Culture& culture = Culture::current();
        const float current = p->health.current, maximum = p->health.maximum;
        // Health 1600 with a maximum of 1000 shows 1000 here and passes the other 600 to the extra
        // label.
        write(number, culture.formatWhole(std::min(current, maximum)), "number");
        if (GameObject* e = extra.get()) {
            e->setActive(current > maximum);
            if (current > maximum)
                write(extra, fillPattern(extraText, {culture.formatWhole(current - maximum)}), "extra");
        }
        return;
    }
    // Gone: at the finish the bar keeps what it showed; a wreck empties it.
    const RunStats* stats = RunStats::of(scene());
    // Returns without setting wrecked_, so the record is looked up again on each later frame.
    if (stats && stats->end() == RunStats::End::Finished) return;
    wrecked_ = true;
    // Going through SetHealth also hides the shield segment and lights the hit flash if the bar
    // last held more than its minimum.
    if (HealthBarScript* b = bar.get())
        if (const ValueBar* values = b->slider.get()) b->SetHealth(values->minValue());
    write(number, wreckedText, "number");
    if (GameObject* e = extra.get()) e->setActive(false);
}

void HealthReadout::describe(TypeBuilder<HealthReadout>& t) {
    t.field("player", &HealthReadout::player, FieldMeta::required("the van whose health shows"))
        .field("bar", &HealthReadout::bar)
        .field("number", &HealthReadout::number, FieldMeta::required("the label that shows the health"))
        .field("extra", &HealthReadout::extra)
        .field("extraText", &HealthReadout::extraText)
        .field("wreckedText", &HealthReadout::wreckedText);
}

}  // namespace vt
