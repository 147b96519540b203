/*
 * Checks how an animator turns bools and triggers into a pose, a tint and a current state. A
 * controller, read from JSON or built in code, lists parameters and ordered states; tests write
 * parameters, run a frame, and read what the evaluation in that frame chose. Writing alone does
 * not change the pose, so a frame has to come between a write and the check of its effect. Further
 * tests cover template copies, parts that follow an animator above them, and the refusal of bad
 * controller data.
 */
#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// Reads the controller field the way a scene file sets it.
bool readController(Animator& a, const nlohmann::json& j, std::string& err) {
    NoReferenceContext ctx;
    // Both lookups are dereferenced at once, so Animator and its "controller" field must be
    // registered before a test gets here.
    return TypeRegistry::instance().find<Animator>()->field("controller")->read(a, j, ctx, err);
}

// The order of the states is their priority: with all three bools set, attack wins because it
// comes before run and walk. A parameter given as a bare string is a bool that starts false, and
// "!" in a condition asks for false. The outer pose and tint apply when no state holds.
const char* kZombieController = R"({
  "parameters": ["Z_walking", "Z_running", {"name": "Z_attacks", "type": "bool", "default": false},
                 {"name": "Show", "type": "trigger"}],
  "states": [
    {"name": "shown", "pose": "show", "trigger": "Show", "hold": 0.5, "tint": "#00ff00"},
    {"pose": "attack", "tint": "#ff0000", "when": ["Z_attacks"]},
    {"pose": "run", "when": ["Z_running"]},
    {"pose": "walk", "when": ["Z_walking", "!Z_running"]}
  ],
  "pose": "idle", "tint": "#808080"
})";

// A running scene with one animated object whose controller comes from the scene-file form.
struct AnimatedScene {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("anim"));
    GameObject& obj = scene.createObject("Zombie");
    // Calls attach() during construction, which uses obj, so this member must stay declared after
    // it.
    Animator& anim = attach();

    Animator& attach() {
        auto a = std::make_shared<Animator>();
        std::string err;
        // The controller is read before the animator is attached, so it is complete when the
        // component joins the running scene.
        EXPECT_TRUE(readController(*a, nlohmann::json::parse(kZombieController), err)) << err;
        obj.attach(a);
        return *a;
    }
    void frame(float dt = 0.02f) { engine.frame(dt); }
};

TEST(Animator, BoolsByNameAndByIdAreTheSameParameter) {
    AnimatedScene s;
    const int walking = Animator::idOf("Z_walking");
    // The second name is put together at run time, so the ids can only match if they depend on the
    // text and not on the literal's address.
    EXPECT_EQ(walking, Animator::idOf(std::string("Z_") + "walking"));
    EXPECT_NE(walking, Animator::idOf("Z_running"));
    EXPECT_NE(Animator::idOf("isFlying"), Animator::idOf("IsFlying"));  // names are case-sensitive

    EXPECT_FALSE(s.anim.getBool("Z_walking"));
    s.anim.setBool(walking, true);
    EXPECT_TRUE(s.anim.getBool("Z_walking"));
    s.anim.setBool("Z_walking", false);
    EXPECT_FALSE(s.anim.getBool(walking));
    // Writes by id and by name go to the same count; reads do not add to it.
    EXPECT_EQ(s.anim.writeCount(), 2u);

    AnimatorController c;
    c.addBool("isVictorous", true);
    Animator plain;
    // This animator belongs to no object and runs no frame; parameters can be read from the
    // controller alone.
    plain.controller = c;
    EXPECT_TRUE(plain.getBool("isVictorous"));  // the controller's default until written
}

TEST(Animator, UnknownOrMistypedParametersWarnOncePerNameAndChangeNothing) {
    AnimatedScene s;
    LogCapture cap;
    // Three rounds of the same mistakes, so a warning repeated per call would show up as 3 below.
    for (int i = 0; i < 3; ++i) {
        s.anim.setBool("Z_walkng", true);
        EXPECT_FALSE(s.anim.getBool("Z_walkng"));
        s.anim.setBool(12345, true);
        s.anim.setBool("Show", true);    // a trigger, not a bool
        s.anim.setTrigger("Z_running");  // a bool, not a trigger
    }
    EXPECT_EQ(cap.count(LogLevel::Warning, "Animator on 'Zombie': no parameter named 'Z_walkng'"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "Animator on 'Zombie': no parameter with id 12345"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "Animator on 'Zombie': 'Show' is a trigger, not a bool"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "Animator on 'Zombie': 'Z_running' is a bool, not a trigger"), 1);
    // The total rules out extra messages: getBool on the misspelt name, for one, must not add a
    // warning of its own.
    EXPECT_EQ(cap.messages(LogLevel::Warning).size(), 4u);
    EXPECT_FALSE(s.anim.getBool("Z_running"));
    // Refused writes are not counted.
    EXPECT_EQ(s.anim.writeCount(), 0u);

    Animator bare;  // no controller at all, no object
    bare.setBool("IsFlying", true);
    EXPECT_FALSE(bare.getBool("IsFlying"));
    // Without an object the message leaves out the "on '...'" part.
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "Animator: no parameter named 'IsFlying'"));
}

TEST(Animator, TheFirstStateWhoseConditionsHoldGivesPoseAndTint) {
    AnimatedScene s;
    EXPECT_EQ(s.anim.pose(), "idle");
    // A tint written without alpha is opaque, and toHex adds that as ff.
    EXPECT_EQ(s.anim.tint().toHex(), "#808080ff");
    EXPECT_EQ(s.anim.stateName(), "");

    struct Case {
        bool walking, running, attacks;
        const char* pose;
    };
    // The rows run on one animator, so each also checks the change from the row before. The last
    // one returns to idle, which the tint check below relies on to enter attack afresh.
    const Case cases[] = {
        {true, false, false, "walk"}, {true, true, false, "run"},  // "!Z_running" keeps walk out
        {false, true, false, "run"},  {true, true, true, "attack"}, {false, false, false, "idle"},
    };
    for (const Case& c : cases) {
        s.anim.setBool("Z_walking", c.walking);
        s.anim.setBool("Z_running", c.running);
        s.anim.setBool("Z_attacks", c.attacks);
        s.frame();
        EXPECT_EQ(s.anim.pose(), c.pose) << c.walking << c.running << c.attacks;
    }
    s.anim.setBool("Z_attacks", true);
    s.frame();
    EXPECT_EQ(s.anim.tint(), (Color{1, 0, 0, 1}));
    // The frame that enters a state leaves its time at 0; the next one adds the first 0.02 s.
    EXPECT_FLOAT_EQ(s.anim.stateTime(), 0.0f);
    s.frame();
    EXPECT_FLOAT_EQ(s.anim.stateTime(), 0.02f);
}

TEST(Animator, TriggersWaitForTheStateThatConsumesThem) {
    AnimatedScene s;
    s.anim.setTrigger("Show");
    EXPECT_TRUE(s.anim.isTriggerSet("Show"));
    // Taking the trigger by hand leaves nothing for the next frame, which is why the pose stays
    // idle below.
    EXPECT_TRUE(s.anim.consumeTrigger(Animator::idOf("Show")));
    EXPECT_FALSE(s.anim.consumeTrigger("Show"));  // taken once
    s.frame();
    EXPECT_EQ(s.anim.pose(), "idle");

    // Fired, it is remembered until the frame's evaluation enters "shown", which holds 0.5 s even
    // though nothing else changed, then gives way.
    s.anim.setBool("Z_walking", true);
    s.anim.setTrigger("Show");
    s.frame();
    EXPECT_EQ(s.anim.stateName(), "shown");
    // Entering the state used the trigger up.
    EXPECT_FALSE(s.anim.isTriggerSet("Show"));
    // The entering frame counts as 0, so 24 more reach 0.48 s, still within the hold. The next one
    // reaches 0.5 s and lets walk in.
    for (int i = 0; i < 24; ++i) s.frame();
    EXPECT_EQ(s.anim.pose(), "show");
    s.frame();
    EXPECT_EQ(s.anim.pose(), "walk");

    // Fired again while held, it waits and re-enters the state when the hold ends.
    s.anim.setTrigger("Show");
    s.frame();
    s.anim.setTrigger("Show");
    // The 25th frame ends the hold, and the waiting trigger enters the state again before walk
    // gets its turn. A stateTime of 0 tells this fresh entry from a hold that merely ran on.
    for (int i = 0; i < 25; ++i) s.frame();
    EXPECT_EQ(s.anim.pose(), "show");
    EXPECT_FALSE(s.anim.isTriggerSet("Show"));
    EXPECT_FLOAT_EQ(s.anim.stateTime(), 0.0f);

    s.anim.setTrigger("Show");
    s.anim.resetTrigger("Show");
    EXPECT_FALSE(s.anim.isTriggerSet("Show"));
}

TEST(Animator, AHoldOfZeroLastsUntilAnEarlierStateTakesOver) {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("anim"));
    Animator& a = scene.createObject("Menu").add<Animator>();
    a.controller.addBool("isVictorous").addTrigger("Show");
    // Listed first, so it can break into the hold of the state below. In AnimatedScene the walk
    // state is listed after the held one and has to wait.
    a.controller.addState({"victory", "victory", Color::white(), {{"isVictorous", true}}, "", 0});
    // The name is left empty, and stateName() then gives the pose, "show".
    a.controller.addState({"", "show", Color::white(), {}, "Show", 0});
    a.setTrigger("Show");
    // Ten seconds: a hold of 0 sets no time limit, rather than ending at once.
    for (int i = 0; i < 100; ++i) engine.frame(0.1f);
    EXPECT_EQ(a.stateName(), "show");
    a.setBool("isVictorous", true);
    engine.frame(0.1f);
    EXPECT_EQ(a.pose(), "victory");
    a.setBool("isVictorous", false);
    engine.frame(0.1f);
    EXPECT_EQ(a.pose(), "idle");  // the held state was left; only a new trigger shows it again
}

TEST(Animator, CopiesShareTheControllerButStartFromItsDefaults) {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("anim"));
    auto tpl = engine.createTemplate("Zombie");
    Animator& proto = tpl->root().add<Animator>();
    std::string err;
    ASSERT_TRUE(readController(proto, nlohmann::json::parse(kZombieController), err)) << err;
    // Written on the template only; the copy must start from the controller's default, which is
    // false.
    proto.setBool("Z_running", true);

    GameObject& copy = scene.spawn(*tpl, {0, 0, 5});
    Animator* a = copy.get<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasParameter("Z_attacks"));
    EXPECT_FALSE(a->getBool("Z_running"));
    a->setBool("Z_walking", true);
    engine.frame(0.02f);
    // This would be "run" if the template's written bool had come along with the copy.
    EXPECT_EQ(a->pose(), "walk");
    EXPECT_EQ(proto.controller.toJson(), a->controller.toJson());

    // The written form reads back to the same controller.
    Animator again;
    // Checks that toJson gives a form the reader accepts. The comparison below is between two
    // written forms, so it shows that nothing is lost on the way back in.
    ASSERT_TRUE(readController(again, a->controller.toJson(), err)) << err;
    EXPECT_EQ(again.controller.toJson(), a->controller.toJson());
}

// A leg under the zombie follows the zombie's bools with its own poses; a leg that does not follow,
// or follows with nothing animated above it, keeps to its own parameters.
TEST(Animator, APartFollowingTheAnimatorAboveReadsItsBools) {
    AnimatedScene s;
    const auto leg = [&](const char* name, GameObject* parent, bool follows) -> Animator& {
        GameObject& o = s.scene.createObject(name, parent);
        auto a = std::make_shared<Animator>();
        std::string err;
        // The leg declares both bools itself, since a state may only name parameters of its own
        // controller. Its poses differ from the zombie's, so a passed-down pose could not be
        // mistaken for shared bools.
        EXPECT_TRUE(readController(*a, nlohmann::json::parse(R"({"parameters": ["Z_walking", "Z_running"],
            "states": [{"pose": "sprint", "when": ["Z_running"]}, {"pose": "stride", "when": ["Z_walking"]}]})"),
                                   err))
            << err;
        a->followsParent = follows;
        o.attach(a);
        return *a;
    };
    // The search upwards must pass this object, as it has no animator, and reach the zombie.
    GameObject& hip = s.scene.createObject("Hip", &s.obj);  // an unanimated joint in between
    Animator& following = leg("LegL", &hip, true);
    Animator& own = leg("LegR", &s.obj, false);
    Animator& orphan = leg("Loose", nullptr, true);

    s.anim.setBool("Z_walking", true);
    s.frame();
    EXPECT_EQ(s.anim.pose(), "walk");
    // Already right after one frame, so the leg does not lag behind the bools written above it.
    EXPECT_EQ(following.pose(), "stride");
    EXPECT_EQ(own.pose(), "idle");
    // It is set to follow but has nothing to follow, and its own Z_walking is still false.
    EXPECT_EQ(orphan.pose(), "idle");

    s.anim.setBool("Z_running", true);
    orphan.setBool("Z_walking", true);
    s.frame();
    // Both bools hold now, and sprint is listed before stride.
    EXPECT_EQ(following.pose(), "sprint");
    EXPECT_EQ(orphan.pose(), "stride");
    EXPECT_EQ(following.getBool("Z_running"), false);  // its own bools stay its own
}

TEST(Animator, BadControllerFilesAreRefusedWithThePlaceAndKeepTheOldController) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error is a fragment of the expected message that starts with the place where there is
    // one. Indexes count from 0, so the second "a" is parameters[1].
    const Case cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"params": []})", "unknown key 'params'"},
        {R"({"parameters": "Z_walking"})", "parameters: expected an array"},
        {R"({"parameters": [""]})", "parameters[0].name: a parameter needs a name"},
        {R"({"parameters": [{"name": "a", "type": "float"}]})", "parameters[0].type: expected \"bool\" or \"trigger\""},
        {R"({"parameters": [{"name": "a", "type": "trigger", "default": true}]})", "parameters[0].default"},
        {R"({"parameters": ["a", "a"]})", "parameters[1]: parameter 'a' is listed twice"},
        {R"({"states": [{"name": "x"}]})", "states[0].pose: a state needs a pose"},
        {R"({"states": [{"pose": "wlak"}]})", "states[0].pose: unknown pose 'wlak' (known: idle, walk"},
        {R"({"parameters": ["a"], "states": [{"pose": "walk", "when": ["b"]}]})",
         "states[0].when: 'b' is not a bool parameter"},
        {R"({"parameters": ["a"], "states": [{"pose": "walk", "trigger": "a"}]})",
         "states[0].trigger: 'a' is not a trigger parameter"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"pose": "show", "trigger": "t", "hold": -1}]})",
         "states[0].hold"},
        {R"({"states": [{"pose": "walk", "tint": "#zz0000"}]})", "states[0].tint: expected a colour"},
        {R"({"pose": "dance"})", "pose: unknown pose 'dance'"},
    };
    for (const Case& c : cases) {
        Animator a;
        // Stands for the old controller. Some cases fail only in their states, after valid
        // parameters, so a reader that stored its results as it went would already have lost this
        // one.
        a.controller.addBool("kept");
        std::string err;
        EXPECT_FALSE(readController(a, nlohmann::json::parse(c.json), err)) << c.json;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
        EXPECT_TRUE(a.hasParameter("kept")) << c.json;
    }
}

TEST(Animator, ScenesFireTriggersThroughTheOperation) {
    AnimatedScene s;
    std::string err;
    // The operation is found by name and given its argument as a string. ASSERT ends the test
    // here, since the check below means nothing if the call failed.
    ASSERT_TRUE(TypeRegistry::call(s.anim, "SetTrigger", std::string("Show"), &err)) << err;
    EXPECT_TRUE(s.anim.isTriggerSet("Show"));
    ASSERT_TRUE(TypeRegistry::call(s.anim, "ResetTrigger", std::string("Show"), &err)) << err;
    EXPECT_FALSE(s.anim.isTriggerSet("Show"));
}

}  // namespace
}  // namespace vt
