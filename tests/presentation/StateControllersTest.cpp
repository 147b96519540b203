/*
 * Drives small gameplay scripts inside a FollowScene and checks what they leave behind: animator
 * parameters, active objects, particle effects and log entries. The trigger tests build an object,
 * fill in the script's tags and references, run s.frames(), and only then call onTriggerEnter() by
 * hand with a collider from tagged(). The key tests set Input first and let s.frames() do the
 * work. References and tags have to be in place before the frames run, because that is when the
 * scripts start.
 */
#include "FollowScene.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/AnimationStateController.h"
#include "presentation/BlueFlagScript.h"
#include "presentation/MenuVanAnimController.h"
#include "presentation/ParticleStateController.h"
#include "presentation/SampleControl.h"
#include "presentation/XbotStateController.h"

namespace vt {
namespace {

// A collider of a given tag to hand to a trigger hook.
Collider& tagged(FollowScene& s, const std::string& tag) {
    // The zone sits at x = 50, away from the objects under test at the origin. The tests pass the
    // collider to the hook themselves, so no physical contact is needed.
    return s.object("Zone " + tag, {50, 0, 0}, tag).add<BoxCollider>();
}

// Builds a character whose controller has already started when a test body begins, so tests start
// from the hidden state and only have to send triggers.
class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        GameObject& c = s.object("Character", {0, 0, 0});
        animator = &c.add<Animator>();
        // The two names differ in the case of their first letter, and the tests read them back
        // with exactly these spellings.
        animator->controller.addBool("isVictorous").addBool("IsFlying");
        // This order is the contract between parts, the indices used for the references below and
        // the positions in shown(). Changing it means changing all three.
        for (const char* name : {"lArm", "rArm", "lFoot", "rFoot", "ePulse", "vPulse"})
            parts.push_back(&s.object(name, {0, 0, 0}));
        ctl = &c.add<AnimationStateController>();
        ctl->AnimstrTag = "Victory";
        ctl->FlyStrTag = "Flying";
        ctl->lArm = Ref<GameObject>(parts[0]);
        ctl->rArm = Ref<GameObject>(parts[1]);
        ctl->lFoot = Ref<GameObject>(parts[2]);
        ctl->rFoot = Ref<GameObject>(parts[3]);
        ctl->ePulse = Ref<GameObject>(parts[4]);
        ctl->vPulse = Ref<GameObject>(parts[5]);
        // Runs the controller's start, which hides the six parts. It comes last because the tags
        // and references must be set by then.
        s.frames();
    }
    // lArm, rArm, lFoot, rFoot, ePulse, vPulse
    std::vector<bool> shown() const {
        // Reads each object's own active flag, in the order of parts, so one vector comparison
        // covers the whole visible state.
        std::vector<bool> out;
        for (const GameObject* p : parts) out.push_back(p->activeSelf());
        return out;
    }
    // Owns the scene that the raw pointers below point into. They are valid only as long as this
    // member lives.
    FollowScene s;
    Animator* animator = nullptr;
    AnimationStateController* ctl = nullptr;
    std::vector<GameObject*> parts;
};

TEST_F(CharacterTest, StartHidesEveryEffect) { EXPECT_EQ(shown(), std::vector<bool>(6, false)); }

// The final state reveals the order inside the hook. Victory hides the limbs and shows vPulse,
// then flying shows the limbs again. Were flying handled first, the four limbs would end up
// hidden.
TEST_F(CharacterTest, OneTagForBothZonesEndsVictoriousAndFlyingWithTheLimbsShown) {
    s.scene.find("Character")->setTag("unused");
    Collider& both = tagged(s, "Both");
    // Both tags match the same collider, so a single call has to take both branches; stopping
    // after the first match would leave IsFlying false.
    ctl->AnimstrTag = ctl->FlyStrTag = "Both";
    ctl->onTriggerEnter(both);
    EXPECT_TRUE(animator->getBool("isVictorous"));
    EXPECT_TRUE(animator->getBool("IsFlying"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false, true}));
}

// Here the two triggers arrive in separate calls, flying first, so the victory branch has the last
// word on the limbs. It touches only the parts: IsFlying stays true because victory does not reset
// it.
TEST_F(CharacterTest, VictoryAfterFlyingHidesTheLimbsAgainAndKeepsFlying) {
    ctl->onTriggerEnter(tagged(s, "Flying"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false, false}));
    ctl->onTriggerEnter(tagged(s, "Victory"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(animator->getBool("IsFlying"));
    EXPECT_TRUE(animator->getBool("isVictorous"));
    ctl->onTriggerEnter(tagged(s, "victory"));  // case counts
    EXPECT_EQ(shown()[0], false);
}

// With w held the targets are isSkating = true and isVictorous = shift; with w free both are
// false. The expected writes are the number of parameters that differ from their target. For w
// held, shift free, skating off and victorious on, both differ, which gives 2 writes and ends in
// true, false.
TEST(XbotStateControllerTest, WritesOnlyWhatHasToChangeForEveryKeyAndParameterCombination) {
    struct Row {
        bool w, shift, skating, victorous;
        int writes;
        bool skatingAfter, victorousAfter;
    } rows[] = {
        {true, true, false, false, 2, true, true},    {true, true, false, true, 1, true, true},
        {true, true, true, false, 1, true, true},     {true, true, true, true, 0, true, true},
        {true, false, false, false, 1, true, false},  {true, false, false, true, 2, true, false},
        {true, false, true, false, 0, true, false},   {true, false, true, true, 1, true, false},
        {false, true, true, true, 2, false, false},   {false, false, true, true, 2, false, false},
        {false, true, true, false, 1, false, false},  {false, false, false, true, 1, false, false},
        {false, true, false, false, 0, false, false}, {false, false, false, false, 0, false, false},
    };
    for (const Row& r : rows) {
        // A new scene per row starts the animator's write count at zero and keeps keys from one
        // row out of the next.
        FollowScene s;
        Input& input = s.engine.provide(std::make_shared<Input>(s.engine));
        GameObject& bot = s.object("Xbot", {0, 0, 0});
        Animator& a = bot.add<Animator>();
        // The starting values go in with the parameter definitions and do not count as writes,
        // which is why rows already at their target can expect 0.
        a.controller.addBool("isSkating", r.skating).addBool("isVictorous", r.victorous);
        bot.add<XbotStateController>();
        input.setKey("w", r.w);
        input.setKey("left shift", r.shift);
        s.frames();
        // Spells out the inputs, since a failure inside the loop would otherwise not tell which
        // row it came from.
        const std::string row = std::string("w ") + (r.w ? "held" : "free") + ", shift " + (r.shift ? "held" : "free") +
                                ", skating " + (r.skating ? "on" : "off") + ", victorious " +
                                (r.victorous ? "on" : "off");
        EXPECT_EQ(a.writeCount(), static_cast<std::uint64_t>(r.writes)) << row;
        EXPECT_EQ(a.getBool("isSkating"), r.skatingAfter) << row;
        EXPECT_EQ(a.getBool("isVictorous"), r.victorousAfter) << row;
    }
}

// Unlike the table, this changes a key on a running scene: the first frames must raise both
// parameters, and releasing w must clear both although shift is still down.
TEST(XbotStateControllerTest, LettingGoOfWWithShiftHeldClearsBothInOneFrame) {
    FollowScene s;
    Input& input = s.engine.provide(std::make_shared<Input>(s.engine));
    GameObject& bot = s.object("Xbot", {0, 0, 0});
    Animator& a = bot.add<Animator>();
    a.controller.addBool("isSkating").addBool("isVictorous");
    bot.add<XbotStateController>();
    input.setKey("w", true);
    input.setKey("left shift", true);
    s.frames();
    // An assertion rather than an expectation, because the checks after the release would mean
    // nothing if the parameters had never been on.
    ASSERT_TRUE(a.getBool("isSkating") && a.getBool("isVictorous"));
    input.setKey("w", false);
    s.frames();
    EXPECT_FALSE(a.getBool("isSkating"));
    EXPECT_FALSE(a.getBool("isVictorous"));
}

TEST(MenuVanAnimControllerTest, FallAndFlyZonesLogAndSetTheirLowerCaseParameters) {
    LogCapture log;
    FollowScene s;
    GameObject& van = s.object("MenuVan", {0, 0, 0});
    Animator& a = van.add<Animator>();
    // IsFlying is declared beside isFlying on purpose: a controller writing the wrong spelling
    // would set it, and the last parameter check would catch that.
    a.controller.addBool("isFalling").addBool("isFlying").addBool("IsFlying");
    MenuVanAnimController& c = van.add<MenuVanAnimController>();
    c.fallTriggerTag = "FallZone";
    c.flyTriggerTag = "FlyZone";
    s.frames();
    c.onTriggerEnter(tagged(s, "FallZone"));
    EXPECT_TRUE(a.getBool("isFalling"));
    EXPECT_FALSE(a.getBool("isFlying"));
    c.onTriggerEnter(tagged(s, "FlyZone"));
    EXPECT_TRUE(a.getBool("isFlying"));
    EXPECT_FALSE(a.getBool("IsFlying"));
    EXPECT_EQ(log.count(LogLevel::Info, "Fall"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "Fly"), 1);
}

// The four references are pointed at another object's effect before the start, yet by the end
// rightFoot refers to the effect on the script's own object, and that is the one that plays.
TEST(ParticleStateControllerTest, PlaysTheEffectOfItsOwnObjectWhateverTheSceneAssigned) {
    LogCapture log;
    FollowScene s;
    GameObject& other = s.object("Other", {0, 0, 0});
    ParticleEffect& elsewhere = other.add<ParticleEffect>();
    elsewhere.stop(true);
    GameObject& limbs = s.object("Limbs", {0, 0, 0});
    ParticleEffect& own = limbs.add<ParticleEffect>();
    // Both effects are stopped first, so a later isEmitting() of true can only come from the
    // script.
    own.stop(true);
    ParticleStateController& c = limbs.add<ParticleStateController>();
    c.leftArm = c.rightArm = c.leftFoot = c.rightFoot = Ref<ParticleEffect>(elsewhere);
    c.FlyStrTag = "FlyZone";
    s.frames();
    c.onTriggerEnter(tagged(s, "Ground"));
    EXPECT_FALSE(own.isEmitting());
    c.onTriggerEnter(tagged(s, "FlyZone"));
    EXPECT_TRUE(own.isEmitting());
    EXPECT_FALSE(elsewhere.isEmitting());
    EXPECT_EQ(c.rightFoot.get(), &own);
    // One entry in total: the Ground trigger logged nothing, and the matching one logged once, not
    // once per limb.
    EXPECT_EQ(log.count(LogLevel::Info, "Start Particles"), 1);
}

// The player field holds a tag to compare with. Another tag leaves the count at 0, and a match
// adds exactly one particle.
TEST(BlueFlagScriptTest, TheVansTagEmitsOnePulse) {
    FollowScene s;
    GameObject& flag = s.object("BlueFlag", {0, 0, 0});
    ParticleEffect& pulse = flag.add<ParticleEffect>();
    pulse.stop(true);
    BlueFlagScript& b = flag.add<BlueFlagScript>();
    b.bluePulse = Ref<ParticleEffect>(pulse);
    b.player = "Player";
    s.frames();
    b.onTriggerEnter(tagged(s, "Zombie1"));
    EXPECT_EQ(pulse.emittedCount(), 0);
    b.onTriggerEnter(tagged(s, "Player"));
    EXPECT_EQ(pulse.emittedCount(), 1);
}

TEST(SampleControlTest, FiresShowAtStartAndWithoutAnAnimatorDoesNothingSilently) {
    LogCapture log;
    FollowScene s;
    GameObject& menu = s.object("GameOver", {0, 0, 0});
    Animator& a = menu.add<Animator>();
    a.controller.addTrigger("Show");
    menu.add<SampleControl>().gameOverMenuAnimator = Ref<Animator>(a);
    // This instance has no animator assigned. The empty log at the end shows that it gets through
    // its frames without reporting anything.
    s.object("Bare", {0, 0, 0}).add<SampleControl>();
    // Only the start fires it: read it before the animator's own frame work consumes it.
    s.scene.find("GameOver")->get<SampleControl>()->onStart();
    EXPECT_TRUE(a.isTriggerSet("Show"));
    s.frames();
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace vt
