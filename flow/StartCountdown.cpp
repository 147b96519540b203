/*
 * Runs a timer through two phases, the numbers and then the go text, while the van's body is
 * frozen for the first. `onStart` holds the van before its first `update`, because `update` takes
 * `holding_` as the sign that the go is still to come. After the go text `done_` ends all further
 * work.
 */
#include "flow/StartCountdown.h"

#include "flow/FlowSteps.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "run/RunStats.h"

#include <cmath>

namespace vt {

void StartCountdown::onStart() {
    // Written as a negation so that NaN becomes 0 as well as negative values; with 0 the go comes
    // within `onStart`.
    if (!(seconds > 0)) seconds = 0;
    hold(true);
    update();
}

void StartCountdown::onFrame() {
    if (done_) return;
    elapsed_ += deltaTime();
    update();
}

void StartCountdown::hold(bool on) {
    GameObject* van = player.get();
    RigidBody* body = van ? van->get<RigidBody>() : nullptr;
    if (!body) {
        if (on) missing_.warnOnce(*this, "player", "is unset or has no rigid body to hold");
        return;
    }
    bool* axes[3] = {&body->freezePositionX, &body->freezePositionY, &body->freezePositionZ};
    for (int i = 0; i < 3; ++i) {
        // Remembers each axis's own setting before freezing it, so an axis frozen from the outset
        // stays frozen after release.
        if (on) frozen_[i] = *axes[i];
        *axes[i] = on || frozen_[i];
    }
    // The van sets off from rest, whatever velocity its body has by now.
    if (!on) body->setVelocity({0, 0, 0});
    holding_ = on;
}

void StartCountdown::show(const std::string& text) {
    if (GameObject* o = label.get()) o->setActive(!text.empty());
    if (!text.empty()) flow::setLabel(label, text, missing_, *this, "label");
}

void StartCountdown::update() {
    if (done_) return;
    if (elapsed_ < seconds) {
        // Rounding up shows each number for its full second: with `seconds` 3, 1.2 s elapsed
        // leaves 1.8 and shows 2. The result is at least 1, so the initial -1 never matches and
        // the first number is always shown.
        const int number = static_cast<int>(std::ceil(seconds - elapsed_));
        if (number != shownNumber_) {
            shownNumber_ = number;
            show(std::to_string(number));
            if (AudioSource* s = tickSound.get()) s->play();
        }
        return;
    }
    // `hold(false)` clears `holding_`, so the go happens once.
    if (holding_) {
        hold(false);
        if (RunStats* stats = runStats.get()) stats->begin();
        show(goText);
        if (AudioSource* s = goSound.get()) s->play();
    }
    if (elapsed_ >= seconds + goSeconds) {
        show("");
        done_ = true;
    }
}

void StartCountdown::describe(TypeBuilder<StartCountdown>& t) {
    t.field("player", &StartCountdown::player, FieldMeta::required("the van that waits for the go"))
        .field("label", &StartCountdown::label, FieldMeta::required("the label that counts down"))
        .field("runStats", &StartCountdown::runStats)
        .field("seconds", &StartCountdown::seconds)
        .field("goSeconds", &StartCountdown::goSeconds)
        .field("goText", &StartCountdown::goText)
        .field("tickSound", &StartCountdown::tickSound)
        .field("goSound", &StartCountdown::goSound);
}

}  // namespace vt
