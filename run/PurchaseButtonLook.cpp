/*
 * The affordability test reads the van's wallet afresh on each frame and each press, so nothing
 * has to tell the button that the count changed, and a van that is gone counts as unable to pay.
 */
#include "run/PurchaseButtonLook.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

namespace vt {

bool PurchaseButtonLook::affordable() const {
    const GameObject* van = player.get();
    const Player* p = van ? van->get<Player>() : nullptr;
    // A count equal to the price is enough: at price 50, 50 flags pass and 49 do not.
    return p && p->wallet.yellowFlags >= price;
}

void PurchaseButtonLook::onStart() { face_.capture(object()); }

void PurchaseButtonLook::onFrame() { face_.paint(object(), affordable(), dimming); }

void PurchaseButtonLook::onPointerDown() {
    if (affordable()) return;
    if (AudioSource* sound = deniedSound.get()) sound->play();
}

void PurchaseButtonLook::describe(TypeBuilder<PurchaseButtonLook>& t) {
    t.field("player", &PurchaseButtonLook::player, FieldMeta::required("the van whose flags pay"))
        .field("price", &PurchaseButtonLook::price)
        .field("deniedSound", &PurchaseButtonLook::deniedSound)
        .field("dimming", &PurchaseButtonLook::dimming);
}
}  // namespace vt
