// What the van's interface tells the player: health above the bar's maximum as a shield segment,
// a hit as a flash of the bar, and purchase buttons that look disabled (and buzz when pressed)
// while the flags fall short.
#include "run/VanRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "run/FinishPayout.h"
#include "run/HealthBarScript.h"
#include "run/Player.h"
#include "run/PurchaseButtonLook.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(HudFeedback, HealthAboveTheMaximumShowsAsAShieldSegmentAndHitsFlashTheBar) {
    VanRig rig;
    GameObject& shield = rig.scene().createObject("Shield", &rig.healthBar->object());
    Widget& segment = shield.add<Widget>();
    shield.add<Image>();
    rig.healthBar->shieldFill = Ref<Widget>(segment);
    GameObject& flash = rig.scene().createObject("Flash", &rig.healthBar->object());
    flash.add<Widget>();
    Image& glow = flash.add<Image>();
    glow.color = {1, 1, 1, 0.8f};
    rig.healthBar->hitFlash = Ref<Image>(glow);
    rig.start();
    rig.frames(2);
    // The share is (health - 1000) / 1000, kept within 0 and 1: 1600 gives 0.6, 2500 would give
    // 1.5 and stops at 1, and 700 hides the segment. The order matters, because the flash checked
    // after the loop comes from the step between the last two cases.
    struct Case {
        float health, share;
    } cases[] = {{1000, 0}, {1600, 0.6f}, {1598, 0.598f}, {2500, 1}, {700, 0}};
    for (const Case& c : cases) {
        // Health is written straight into the van with no hit reported, so the flash has to come
        // from the drop alone.
        rig.van()->health.current = c.health;
        rig.frames(1);
        EXPECT_EQ(shield.activeSelf(), c.share > 0) << c.health;
        if (c.share > 0) {
            EXPECT_NEAR(segment.anchorMax.x, c.share, 1e-4f) << c.health;
        }
    }
    // The last case was a hit (from 2500 down to 700): the flash lights up and fades out.
    EXPECT_NEAR(glow.color.a, rig.healthBar->flashStrength, 0.1f);
    // Fifteen frames are 0.3 s, by which time the flash must have faded to exactly zero.
    rig.frames(15);
    EXPECT_EQ(glow.color.a, 0);
    rig.van()->health.current = 750;  // healing flashes nothing
    rig.frames(1);
    EXPECT_EQ(glow.color.a, 0);
}

TEST(HudFeedback, APurchaseButtonLooksDisabledWhileTheFlagsFallShortAndBuzzesWhenPressed) {
    VanRig rig;
    GameObject& button = rig.scene().createObject("Buy", rig.leftButton->parent());
    Widget& w = button.add<Widget>();
    w.anchorMin = w.anchorMax = {0.5f, 0.5f};
    w.sizeDelta = {100, 50};
    // Blue and the text's alpha both start at 1, so a look at either tells whether the button has
    // been dimmed.
    button.add<Image>().color = {0.2f, 0.5f, 1, 1};
    button.add<Text>().color = {1, 1, 1, 1};
    AudioSource& denied = button.add<AudioSource>();
    denied.clip = "denied";
    // With no sound at start-up, the start count rises only through presses.
    denied.playOnAwake = false;
    PurchaseButtonLook& look = button.add<PurchaseButtonLook>();
    look.player = Ref<GameObject>(rig.vanObject());
    look.price = 20;
    look.deniedSound = Ref<AudioSource>(denied);
    rig.start();
    // The poor case runs first, so the second round also proves that the full colours come back
    // exactly once 25 flags cover the price of 20.
    for (float flags : {10.0f, 25.0f}) {
        rig.van()->wallet.yellowFlags = flags;
        rig.frames(1);
        const bool enough = flags >= 20;
        EXPECT_EQ(button.get<Image>()->color.b == 1.0f, enough) << flags << " flags";
        EXPECT_EQ(button.get<Text>()->color.a == 1.0f, enough) << flags << " flags";
        // The count runs on over both rounds, so each press is judged by the difference.
        const int before = denied.startCount();
        rig.input->pressWidget(button, 7);
        // Letting the pointer go makes the next round's press a new one.
        rig.input->releasePointer(7);
        EXPECT_EQ(denied.startCount() - before, enough ? 0 : 1) << flags << " flags";
    }
}

TEST(HudFeedback, TheFinishShowsTheFlagsItPaidAndADeathShowsNothing) {
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finish" : "death");
        VanRig rig;
        VanRig::writeProgress(2, 7);
        GameObject& hud = rig.scene().createObject("Payout", rig.leftButton->parent());
        Text& paid = rig.scene().createObject("Paid", &hud).add<Text>();
        FinishPayout& payout = hud.add<FinishPayout>();
        payout.player = Ref<GameObject>(rig.vanObject());
        payout.paidLabel = Ref<Text>(paid);
        // Without this trigger the van has no finish to reach, so the other round can end only by
        // the death below.
        if (finish) rig.addTrigger("Finish", VanRig::kFinishTag, {0, 0.5f, 3});
        rig.start();
        rig.frames(2);
        EXPECT_FALSE(paid.object().activeSelf()) << "hidden on the road";
        if (!finish) rig.van()->health.current = 0;
        // These 60 frames are 1.2 s, enough for the van to reach the trigger 3 m ahead, or to die,
        // and be removed.
        rig.frames(60);
        ASSERT_EQ(rig.van(), nullptr);
        EXPECT_EQ(paid.object().activeSelf(), finish);
        if (finish) {
            // The finish pays ten flags on top of the 7 in the progress file, but the label shows
            // only the payment.
            EXPECT_EQ(paid.text, "+10");
            EXPECT_EQ(rig.flagCount->text, "7") << "the count stays as the van left it";
        }
    }
}

}  // namespace
}  // namespace vt
