#include "run/PurchaseButtonLook.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/Player.h"

namespace vt {

namespace {
Color dimmed(Color c, float keep) {
    const float grey = (c.r + c.g + c.b) / 3;
    return {(c.r * 0.3f + grey * 0.7f) * keep, (c.g * 0.3f + grey * 0.7f) * keep, (c.b * 0.3f + grey * 0.7f) * keep,
            c.a};
}
}  // namespace

bool PurchaseButtonLook::affordable() const {
    const GameObject* van = player.get();
    const Player* p = van ? van->get<Player>() : nullptr;
    return p && p->wallet.yellowFlags >= price;
}

void PurchaseButtonLook::onStart() {
    if (const Image* image = object().get<Image>()) face_ = image->color;
    if (const Text* text = object().getInChildren<Text>()) caption_ = text->color;
    captured_ = true;
}

void PurchaseButtonLook::paint(bool enabled) {
    if (!captured_) return;
    if (Image* image = object().get<Image>()) image->color = enabled ? face_ : dimmed(face_, dimming);
    if (Text* text = object().getInChildren<Text>())
        text->color = enabled ? caption_ : Color{caption_.r, caption_.g, caption_.b, caption_.a * 0.5f};
}

void PurchaseButtonLook::onFrame() { paint(affordable()); }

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
