/*
 * Holds a reward back until a wait has passed on the clock. At start the button's colours are
 * captured before show first paints over them, and the stored claim is read; each frame show turns
 * secondsLeft into colours and caption. ClaimGift checks the same secondsLeft, pays through the
 * AllocateReward on this object, and only then renews the claim in memory and in the preference
 * store.
 */
#include "run/GiftCooldown.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/TextPattern.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "run/AllocateReward.h"
#include "storage/PreferenceKeys.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vt {

namespace {
std::int64_t nowSeconds() { return Clock::current()->now().toSeconds(); }

// m:ss; the seconds left are whole and rounded up, so the wait never reads 0:00 before it is over.
std::string minutesAndSeconds(std::int64_t seconds) {
    const std::int64_t m = seconds / 60, s = seconds % 60;
    return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}
}  // namespace

void GiftCooldown::onStart() {
    face_.capture(object());
    readClaim();
    show();
}

void GiftCooldown::readClaim() {
    const PreferenceStore* prefs = engine().service<PreferenceStore>();
    const std::string stored = prefs ? prefs->getString(GameFeatureKeys::GiftClaimTime, "") : "";
    // The whole string must be a number: "120x" parses as 120 but stops early, so it counts as no
    // claim. hasClaim_ decides whether claimed_ may be used at all.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), claimed_);
    hasClaim_ = !stored.empty() && error == std::errc() && end == stored.data() + stored.size();
}

void GiftCooldown::onFrame() { show(); }

// With a claim at 1000, a cooldown of 10 minutes and the clock at 1020, 1000 + 600 - 1020 leaves
// 580 seconds, shown as 9:40.
std::int64_t GiftCooldown::secondsLeft() const {
    if (!hasClaim_) return 0;
    // A cooldown that is not finite means no wait; the bounds keep the cast to whole seconds in
    // range.
    const double cooldown = std::isfinite(cooldownMinutes) ? std::clamp(cooldownMinutes * 60.0, 0.0, 1e9) : 0.0;
    const auto wait = static_cast<std::int64_t>(std::ceil(cooldown));
    // A claim "in the future" (the clock set back) waits the cooldown at most.
    return std::clamp<std::int64_t>(claimed_ + wait - nowSeconds(), 0, wait);
}

void GiftCooldown::show() {
    const std::int64_t left = secondsLeft();
    face_.paint(object(), left == 0, dimming);
    const std::string text = left == 0 ? readyText : fillPattern(waitText, {minutesAndSeconds(left)});
    // shown_ changes only together with the caption, so a label that is missing now is tried again
    // on the next frame.
    if (text == shown_) return;
    GameObject* o = label.get();
    Text* caption = o ? o->get<Text>() : nullptr;
    if (!caption) {
        missing_.warnOnce(*this, "label", "is unset or has no Text widget");
        return;
    }
    caption->text = shown_ = text;
}

// The claim time is stored only once the reward is in the record: a gift that could not be paid
// stays due.
void GiftCooldown::ClaimGift() {
    if (secondsLeft() > 0) {
        if (AudioSource* s = deniedSound.get()) s->play();
        return;
    }
    AllocateReward* reward = object().get<AllocateReward>();
    if (!reward) {
        missing_.warnOnce(*this, "AllocateReward", "is not on the gift button's object");
        return;
    }
    if (!reward->allocate()) return;
    claimed_ = nowSeconds();
    hasClaim_ = true;
    if (PreferenceStore* prefs = engine().service<PreferenceStore>())
        prefs->setString(GameFeatureKeys::GiftClaimTime, std::to_string(claimed_));
    if (AudioSource* s = paidSound.get()) s->play();
    show();
}

void GiftCooldown::describe(TypeBuilder<GiftCooldown>& t) {
    t.field("cooldownMinutes", &GiftCooldown::cooldownMinutes)
        .field("label", &GiftCooldown::label, FieldMeta::required("the caption that shows the gift or its wait"))
        .field("readyText", &GiftCooldown::readyText)
        .field("waitText", &GiftCooldown::waitText)
        .field("paidSound", &GiftCooldown::paidSound)
        .field("deniedSound", &GiftCooldown::deniedSound)
        .field("dimming", &GiftCooldown::dimming)
        .op("ClaimGift", &GiftCooldown::ClaimGift);
}

}  // namespace vt
