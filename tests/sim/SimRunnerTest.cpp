// The headless runner end to end: a scene file, a script of timed inputs, the JSON report.
#include "app/sim/InputScript.h"
#include "app/sim/SimRunner.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/ScopedAppFolders.h"

#include "support/TestTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vt {

// Counts what the script does to it.
class ScriptProbe : public Behaviour {
public:
    // These members are the probe's whole memory of the run. The test never holds the object
    // itself and reads them back from the report.
    int presses = 0;
    int releases = 0;
    int pinged = 0;
    std::string said;
    void onPointerDown() override { ++presses; }
    void onPointerUp() override { ++releases; }
    // Adding instead of assigning lets two calls show in one number: 2 and then 5 give 7, while a
    // lost call would leave 5 or 2.
    void Ping(int n) { pinged += n; }
    void Say(const std::string& s) { said = s; }
    // The strings are the names used outside C++: the fields appear under them in the report, and
    // a script's "op" has to match one of the operations.
    static void describe(TypeBuilder<ScriptProbe>& t) {
        t.field("presses", &ScriptProbe::presses)
            .field("releases", &ScriptProbe::releases)
            .field("pinged", &ScriptProbe::pinged)
            .field("said", &ScriptProbe::said)
            .op("Ping", &ScriptProbe::Ping)
            .op("Say", &ScriptProbe::Say);
    }
};

namespace test {
// The name given here is the one that the scene file uses as the component's "type" and that the
// report gives back.
void registerTestTypes(TypeRegistry& registry) { registry.add<ScriptProbe>("ScriptProbe"); }
}  // namespace test

namespace {

// The stream is a temporary that closes at the end of its statement, so the whole text is written
// before the path is returned.
std::string writeFile(const std::string& folder, const std::string& name, const std::string& text) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A missing or malformed report makes parse throw, which gtest records as a failure of the running
// test.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(SimRunner, RunsASceneFileWithAScriptAndReportsTheFinalState) {
    ScopedAppFolders folders;
    const std::string dir = folders.dataPath();
    // The second object is inactive and has no components. It is there to show that the report
    // lists such objects too.
    const std::string scene = writeFile(dir, "probe.json", R"({
      "scene": "Probe",
      "objects": [
        {"name": "Probe", "tag": "Thing", "position": [1, 2, 3], "components": [{"type": "ScriptProbe"}]},
        {"name": "Off", "active": false}
      ]})");
    // Events are timed by seconds ("at") or by frame number ("frame"), and the list need not be in
    // time order: with 50 frames to the second, frame 3 is about 0.06 s, before the press at 0.1
    // s. Both Ping calls fall on the same frame, and both must run.
    const std::string script = writeFile(dir, "script.json", R"({"events": [
        {"at": 0.1, "press": "Probe"},
        {"at": 0.2, "release": "Probe"},
        {"frame": 3, "call": "Probe", "op": "Ping", "arg": 2},
        {"frame": 3, "call": "Probe", "op": "Ping", "arg": 5},
        {"at": 0.5, "call": "Probe", "behaviour": "ScriptProbe", "op": "Say", "arg": "hello"}
    ]})");
    SimOptions o;
    o.content = VANTREK_CONTENT;
    o.scene = scene;
    o.seconds = 1.0;
    o.script = script;
    o.report = dir + "/report.json";
    // Everything below reads the report, so the test stops here if the run failed.
    ASSERT_EQ(runSimulation(o), 0);

    const auto report = readJson(o.report);
    EXPECT_EQ(report["scene"], "Probe");
    // One second in 50 frames means a default step of 0.02 s.
    EXPECT_EQ(report["frames"], 50);
    const auto& objects = report["objects"];
    ASSERT_EQ(objects.size(), 2u);
    const auto& probe = objects[0];
    EXPECT_EQ(probe["name"], "Probe");
    EXPECT_EQ(probe["tag"], "Thing");
    EXPECT_EQ(probe["active"], true);
    EXPECT_EQ(probe["position"], nlohmann::json({1.0, 2.0, 3.0}));
    const auto& fields = probe["behaviours"][0]["fields"];
    EXPECT_EQ(probe["behaviours"][0]["type"], "ScriptProbe");
    EXPECT_EQ(fields["presses"], 1);
    EXPECT_EQ(fields["releases"], 1);
    EXPECT_EQ(fields["pinged"], 7);
    EXPECT_EQ(fields["said"], "hello");
    EXPECT_EQ(objects[1]["active"], false);
}

TEST(SimRunner, StartsAtTheMenuOfTheBuildListAndRejectsUnknownScenes) {
    ScopedAppFolders folders;
    SimOptions o;
    o.content = VANTREK_CONTENT;
    // The length is given in frames this time, and the scene is left unset so that the runner has
    // to choose the first one itself.
    o.frames = 2;
    o.report = folders.dataPath() + "/report.json";
    ASSERT_EQ(runSimulation(o), 0);
    EXPECT_EQ(readJson(o.report)["scene"], "Menu");
    EXPECT_EQ(readJson(o.report)["buildIndex"], 0);

    // The capture starts after the good run, so it holds only messages of the two refused ones.
    // They reuse the same options with nothing but the scene changed.
    LogCapture log;
    o.scene = "NoSuchScene";
    EXPECT_EQ(runSimulation(o), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchScene"));
    // A scene given in digits is refused like an unknown name: status 1 and an error that repeats
    // the text.
    o.scene = "999";
    EXPECT_EQ(runSimulation(o), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "999"));
}

TEST(InputScript, BadScriptsNameThePlaceAndTheReason) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The cases go from the outside in: the text, its top level, one event, then the members of an
    // event. In the fifth the first event is sound, so "/events/1" shows that places count from 0.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "\"events\" array"},
        {R"({"events": [3]})", "/events/0: expected an object"},
        {R"({"events": [{"at": "soon", "press": "A"}]})", "/events/0: \"at\" must be a number"},
        {R"({"events": [{"press": "A"}, {"jump": "A"}]})", "/events/1: expected one of"},
        {R"({"events": [{"call": "Player"}]})", "/events/0: a call needs \"op\""},
        {R"({"events": [{"call": "P", "op": "X", "arg": [1]}]})", "\"arg\" must be"},
        {R"({"events": [{"key": "a", "down": 1}]})", "\"down\" must be true or false"},
    };
    for (const Case& c : cases) {
        // A new script and a new error text for each case keep one failure from passing for the
        // next.
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find("s.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace vt
