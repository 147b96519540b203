/*
 * Compares the van's last flag count with the stored progress to show what was paid. While the van
 * exists, each frame copies its count into lastFlags_; the first frame without it sets settled_,
 * so the record is loaded once at most.
 */
#include "run/FinishPayout.h"

#include "platform/core/Culture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "run/Player.h"
#include "storage/SaveSystem.h"

namespace vt {

void FinishPayout::onStart() {
    if (Text* label = paidLabel.get()) label->object().setActive(false);
}

void FinishPayout::onFrame() {
    if (settled_) return;
    // A van marked for destruction already counts as gone.
    if (const GameObject* van = player.get(); van && !van->pendingDestroy()) {
        if (const Player* p = van->get<Player>()) {
            lastFlags_ = p->wallet.yellowFlags;
            sawVan_ = true;
        }
        return;
    }
    settled_ = true;
    if (!sawVan_) return;
    const auto stored = SaveSystem::LoadPlayer();
    // With 30 flags last seen and 40 stored, the label reads "+10"; an equal or lower count shows
    // nothing.
    if (!stored || stored->yellowFlag <= lastFlags_) return;
    const Culture& culture = Culture::current();
    if (Text* label = paidLabel.get()) {
        label->text = "+" + culture.formatFloat(stored->yellowFlag - lastFlags_);
        label->object().setActive(true);
    } else {
        missing_.warnOnce(*this, "paidLabel");
    }
}

void FinishPayout::describe(TypeBuilder<FinishPayout>& t) {
    t.field("player", &FinishPayout::player, FieldMeta::required("the van whose finish pays"))
        .field("paidLabel", &FinishPayout::paidLabel, FieldMeta::required("the label that shows the payment"));
}
}  // namespace vt
