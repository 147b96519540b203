#pragma once
// Makes a purchase button look disabled while the van's yellow flags fall short of its price
// (its face and caption dimmed), and gives a short denied sound when it is pressed then. The
// button still takes the press: the purchase itself refuses what the count cannot pay.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "run/ButtonFace.h"

namespace vt {

class AudioSource;

class PurchaseButtonLook : public Behaviour {
public:
    Ref<GameObject> player;  // the van; gone, nothing can be bought
    float price = 50;
    Ref<AudioSource> deniedSound;
    float dimming = 0.35f;  // how much of the colour a disabled button keeps

    bool affordable() const;

    static void describe(TypeBuilder<PurchaseButtonLook>& t);

protected:
    void onStart() override;
    void onFrame() override;
    void onPointerDown() override;

private:
    ButtonFace face_;
};

}  // namespace vt
