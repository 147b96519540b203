/*
 * Checks how held keys and a stick become axis values, how axes are tuned in code or from a JSON
 * file, and when the engine advances them. Keys act through update(), which ramps an axis towards
 * its target, while the stick is read directly; an axis returns whichever of the two is further
 * from 0. Most tests drive an Input by hand, and the last hands one to an engine to check the
 * order within a frame.
 */
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTuningFile.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TempFolder.h"

using vt::test::TempFolder;
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace vt {
namespace {

struct StepProbe : Behaviour {
    std::function<void()> onStepSeen;
    void onStep() override {
        // Calling an empty std::function throws, so a probe without a callback has to skip it.
        if (onStepSeen) onStepSeen();
    }
};

TEST(InputAxes, KeysRampTowardTheTargetAndSnapThroughZeroWhenReversing) {
    Input in;
    struct Step {
        const char* label;
        const char* key;
        bool down;
        float dt;
        float want;
    };
    // The steps share one Input, so each starts from the value the last one left, and a null key
    // leaves the held keys alone. At reversal the axis stands at 0.7 with "a" still held: it drops
    // to 0, then moves 0.1 s times 3 per second, giving -0.3.
    const Step steps[] = {
        {"ramps up at 3 per second", "d", true, 0.1f, 0.3f},
        {"keeps ramping", nullptr, false, 0.1f, 0.6f},
        {"stops at 1", nullptr, false, 0.5f, 1.0f},
        {"both directions cancel", "a", true, 0.1f, 0.7f},
        {"reversing snaps to 0 first", "d", false, 0.1f, -0.3f},
        {"letting go falls back to 0", "a", false, 0.05f, -0.15f},
        {"and rests there", nullptr, false, 1.0f, 0.0f},
        {"a frame time that is not a number changes nothing", "right", true, std::nanf(""), 0.0f},
    };
    for (const auto& s : steps) {
        if (s.key) in.setKey(s.key, s.down);
        in.update(s.dt);
        EXPECT_NEAR(in.axis("Horizontal"), s.want, 1e-5f) << s.label;
    }
    // "right" is still held from the last step, and the raw value follows the keys without a ramp,
    // so it is 1 while the ramped axis rests at 0.
    EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1.0f);
}

TEST(InputAxes, ArrowsAndLettersDriveTheirAxes) {
    struct Case {
        const char* key;
        const char* axis;
        float want;
    };
    const Case cases[] = {
        {"left", "Horizontal", -1}, {"right", "Horizontal", 1}, {"a", "Horizontal", -1}, {"d", "Horizontal", 1},
        {"down", "Vertical", -1},   {"up", "Vertical", 1},      {"s", "Vertical", -1},   {"w", "Vertical", 1},
    };
    for (const auto& c : cases) {
        Input in;
        in.setKey(c.key, true);
        // One second at 3 per second is more than the full ramp, so the axis ends exactly at its
        // limit.
        in.update(1.0f);
        EXPECT_FLOAT_EQ(in.axis(c.axis), c.want) << c.key;
        // The other axis must stay untouched.
        EXPECT_FLOAT_EQ(in.axis(std::string(c.axis) == "Horizontal" ? "Vertical" : "Horizontal"), 0) << c.key;
    }
}

TEST(InputAxes, TheStickIsTakenDirectlyPastASmallDeadZone) {
    Input in;
    in.setStick(0.1f, -0.5f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);    // within the dead zone
    EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.5f);  // no ramp
    in.setKey("d", true);
    in.update(0.1f);  // keys at 0.3
    in.setStick(0.5f, 3.0f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);  // the one further from 0 wins
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);    // clamped
    in.setStick(-0.2f, 0);
    // The stick's 0.2 is nearer to 0 than the keys' 0.3, so the keys win although the signs
    // differ.
    EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-6f);
}

TEST(InputAxes, ATunedAxisRampsAndReadsAtItsOwnStrength) {
    Input in;
    AxisTuning tuning;
    tuning.keyRampPerSecond = 20;
    tuning.stickDeadZone = 0.3f;
    tuning.keyStrength = 2;
    tuning.stickStrength = 3;
    ASSERT_TRUE(in.tuneAxis("Horizontal", tuning));
    // Tuning a name that is not an axis is refused.
    EXPECT_FALSE(in.tuneAxis("Jump", tuning));
    in.setKey("right", true);
    // 0.025 s at 20 per second ramps to 0.5, and the key strength of 2 makes that 1.0.
    in.update(0.025f);
    EXPECT_NEAR(in.axis("Horizontal"), 1.0f, 1e-5f);  // halfway up the ramp, twice as strong
    in.update(1.0f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 2.0f);
    EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 2.0f);
    in.setStick(-1, 0);
    // Strength applies before the two are compared: -1 times 3 is further from 0 than the keys' 2.
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -3.0f);
    in.setStick(-0.25f, 0);  // within the wider dead zone
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 2.0f);
    // The larger of the two strengths, here the stick's 3 over the keys' 2.
    EXPECT_FLOAT_EQ(in.axisFullScale("Horizontal"), 3.0f);
    EXPECT_FLOAT_EQ(in.axisFullScale("Vertical"), 1.0f);  // untuned
}

TEST(InputTuningFileTest, GoodTuningAppliesAndABadOneIsReportedAndChangesNothing) {
    TempFolder dir;
    auto load = [&](const std::string& text, Input& in, std::vector<LoadError>& errors) {
        const std::string path = dir.path() + "/Input.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(path) << text;
        return loadInputTuning(in, path, errors);
    };
    {
        Input in;
        std::vector<LoadError> errors;
        EXPECT_TRUE(load(R"({"axes": {"Horizontal": {"keyStrength": 2.5, "stickDeadZone": 0.2}}})", in, errors));
        AxisTuning t;
        ASSERT_TRUE(in.tuningOf("Horizontal", t));
        EXPECT_FLOAT_EQ(t.keyStrength, 2.5f);
        EXPECT_FLOAT_EQ(t.stickDeadZone, 0.2f);
        EXPECT_FLOAT_EQ(t.keyRampPerSecond, AxisTuning().keyRampPerSecond);  // left as it was
    }
    struct Bad {
        const char* text;
        const char* place;
        const char* reason;
    };
    // The place is a slash-separated path to the offending key. An empty string is found in any
    // text, so the broken JSON in the last case only has to fail and report something.
    const Bad cases[] = {
        {R"({"axes": {"Sideways": {}}})", "/axes/Sideways", "no input axis named 'Sideways'"},
        {R"({"axes": {"Horizontal": {"keyStrength": 0}}})", "/axes/Horizontal/keyStrength", "expected a number from"},
        {R"({"axes": {"Horizontal": {"stickDeadZone": "wide"}}})", "/axes/Horizontal/stickDeadZone",
         "expected a number"},
        {R"({"axes": {"Horizontal": {"gravity": 3}}})", "/axes/Horizontal/gravity", "unknown key \"gravity\""},
        {R"({"axis": {}})", "/axis", "unknown key \"axis\""},
        {R"([1, 2])", "", "expected an object"},
        {R"({"axes": )", "", ""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        Input in;
        std::vector<LoadError> errors;
        EXPECT_FALSE(load(std::string(c.text) + "", in, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].place.find(c.place), std::string::npos) << errors[0].text();
        EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].text();
        AxisTuning t;
        in.tuningOf("Horizontal", t);
        // 1 is the strength of an untuned axis.
        EXPECT_FLOAT_EQ(t.keyStrength, 1.0f);
    }
    Input in;
    std::vector<LoadError> errors;
    // A file that is not there counts as a failure with an error, not as empty tuning.
    EXPECT_FALSE(loadInputTuning(in, dir.path() + "/missing.json", errors));
    EXPECT_FALSE(errors.empty());
}

TEST(InputKeys, AreHeldByNameAndUnknownNamesWarnOnce) {
    Input in;
    // The case differs between setting and asking here and for F12, so names must match regardless
    // of it.
    in.setKey("Left Shift", true);
    in.setKey("w", true);
    in.setKey("f12", true);
    EXPECT_TRUE(in.key("left shift"));
    EXPECT_TRUE(in.key("w"));
    EXPECT_TRUE(in.key("F12"));
    EXPECT_FALSE(in.key("space"));
    in.setKey("w", false);
    EXPECT_FALSE(in.key("w"));

    LogCapture cap;
    in.setKey("hyperdrive", true);
    EXPECT_FALSE(in.key("hyperdrive"));
    EXPECT_FALSE(in.key("hyperdrive"));
    EXPECT_EQ(in.axis("Jump"), 0);
    EXPECT_EQ(in.axis("Jump"), 0);
    // One setKey and two key() calls used the name, yet only one warning may appear.
    EXPECT_EQ(cap.count(LogLevel::Warning, "Unknown key name 'hyperdrive'"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "Input axis 'Jump' is not set up"), 1);

    in.setKey("d", true);
    in.releaseAllKeys();
    // "d" was released before any update, so even a full second of ramping leaves the axis at 0.
    in.update(1.0f);
    EXPECT_FALSE(in.key("left shift"));
    EXPECT_EQ(in.axis("Horizontal"), 0);
}

TEST(InputAxes, AdvanceOncePerFrameOfTheRunningSceneBeforeItsSteps) {
    Engine engine;
    auto input = std::make_shared<Input>();
    engine.provide(input);
    // The input is provided first, so it is in place when the scene starts running.
    engine.adoptScene(engine.newScene("empty"));
    float seenInStep = 0;
    engine.activeScene()->createObject("probe").add<StepProbe>().onStepSeen = [&] {
        seenInStep = input->axis("Horizontal");
    };
    input->setKey("d", true);
    engine.frame(0.1f);
    EXPECT_NEAR(seenInStep, 0.3f, 1e-5f) << "a key pressed before a frame pushes in its first step";
    EXPECT_NEAR(input->axis("Horizontal"), 0.3f, 1e-5f);
    engine.frame(0.1f);
    // A second 0.1 s adds exactly 0.3 more; advancing the input twice in a frame would overshoot.
    EXPECT_NEAR(input->axis("Horizontal"), 0.6f, 1e-5f);
    // Providing the input also ties it to this engine.
    EXPECT_EQ(input->engine(), &engine);
}

}  // namespace
}  // namespace vt
