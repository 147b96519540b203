#pragma once
// The level's gift of yellow flags, on a cooldown of its own: once paid, the gift button waits
// `cooldownMinutes` before it pays again, across retries and restarts (the time of the last gift
// is kept in the preference store). While it waits the button is dimmed and counts down
// ("Gift in 9:40"); when it is due it reads `readyText`, and a press pays through the button's
// AllocateReward. A clock set back never makes the wait longer than the cooldown, and a stored
// time that cannot be read counts as no gift yet.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "run/ButtonFace.h"

#include <cstdint>
#include <string>

namespace vt {

class AudioSource;
class GameObject;

class GiftCooldown : public Behaviour {
public:
    float cooldownMinutes = 10;
    Ref<GameObject> label;  // the button's caption
    std::string readyText = "Gift +50";
    std::string waitText = "Gift in {0}";  // {0}: the wait as m:ss
    Ref<AudioSource> paidSound;
    Ref<AudioSource> deniedSound;  // a press while it waits
    float dimming = 0.35f;

    // The button's press: pays the gift when it is due.
    void ClaimGift();

    // Seconds until the gift is due; 0 when it is.
    std::int64_t secondsLeft() const;

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<GiftCooldown>& t);

private:
    void show();
    void readClaim();
    ButtonFace face_;
    std::int64_t claimed_ = 0;  // the last gift's time, as stored; read at start and kept after a claim
    bool hasClaim_ = false;
    std::string shown_;
    MissingReferenceWarning missing_;
};

}  // namespace vt
