// Bad scene files: each is refused whole, with the file, the JSON place and the reason.
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "sceneload/LoadTypes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vt::test {
namespace {

// Feeds broken scenes to the loader and checks that it returns no scene and says where and why.
// Single mistakes are rows of kBadFiles, run through BadScene, with probeScene writing the text
// for many of the component fields. The MalformedScene tests cover text that isn't JSON or is
// nested too deep, where a line and column or a depth message is expected. The BadSceneFile tests
// cover several mistakes in one file, paths that can't be read, and an engine that must keep its
// current scene when the next one fails.
const std::string kFixtures = VANTREK_FIXTURES "/scenes";

// Each error goes on a line of its own, for the message of a failed check.
std::string joined(const std::vector<LoadError>& errors) {
    std::string out;
    for (const auto& e : errors) out += "  " + e.text() + "\n";
    return out;
}

// A scene of one object with one probe whose fields are `fields`.
std::string probeScene(const std::string& fields, const std::string& more = "") {
    // `fields` is JSON members without a leading comma, which is added here, while `more` follows
    // object A and must bring its own comma. The probe is therefore at /objects/0/components/0
    // whatever is passed: "speed": "fast" gives {"type": "LoadProbe", "speed": "fast"}.
    return R"({"scene": "Bad", "objects": [{"name": "A", "components": [{"type": "LoadProbe")" +
           (fields.empty() ? "" : ", " + fields) + "}]}" + more + "]}";
}

// A row may leave out the last member, and the error is then expected in the scene text itself.
// Rows about content templates name the template's file instead.
struct BadFile {
    const char* label;
    std::string text;
    std::string place;
    std::string reason;             // a fragment of it
    std::string file = "bad.json";  // the file the error names, under the fixtures when not bad.json
};

class BadScene : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadScene, IsRefusedWithThePlaceAndTheReason) {
    const BadFile& c = GetParam();
    Engine engine;
    std::vector<LoadError> errors;
    // The text comes from memory, and "bad.json" is only the name the errors carry. The fixtures
    // folder is passed so that templates such as Broken and CycleA can be found.
    auto scene = SceneLoader(engine, kFixtures).loadSceneText(c.text, "bad.json", 0, errors);
    EXPECT_FALSE(scene);
    // A mistake inside a content template must be reported under that template's path:
    // "templates/Broken.json" is expected as kFixtures + "/templates/Broken.json".
    const std::string file = c.file == "bad.json" ? c.file : kFixtures + "/" + c.file;
    // One mistake may lead to further errors, so the row passes when any of them has the right
    // file, place and reason.
    bool found = false;
    for (const auto& e : errors)
        found = found || (e.file == file && e.place == c.place && e.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << file << " at '" << c.place << "': ..." << c.reason << "...\ngot:\n"
                       << joined(errors);
}

// An empty place means the whole file. The large numbers sit at the edges of types: 4294967296 is
// 2^32, 18446744073709551615 is 2^64 - 1 and too big even for a signed 64-bit integer, and 1e300
// fits a double but not a float. A mistake in a list is placed at the field, with the element's
// index in the reason, as in "[1]: expected a number". A cycle is reported at the placement that
// closes it: for A -> B -> A that is the child in B, not the object that uses A.
const BadFile kBadFiles[] = {
    // The file as a whole.
    {"NotAnObject", "[1, 2]", "", "expected an object"},
    {"NoSceneName", R"({"objects": []})", "", "needs a \"scene\""},
    {"UnknownTopKey", R"({"scene": "X", "objcts": []})", "/objcts", "unknown key"},
    {"ObjectsNotArray", R"({"scene": "X", "objects": {}})", "/objects", "expected an array"},
    {"RepeatedKey", R"({"scene": "X", "objects": [{"name": "A", "tag": "t", "name": "B"}]})", "/objects/0/name",
     "appears twice"},
    // Objects.
    {"ObjectWithoutName", R"({"scene": "X", "objects": [{"tag": "t"}]})", "/objects/0", "needs a \"name\""},
    {"ObjectNotAnObject", R"({"scene": "X", "objects": [3]})", "/objects/0", "expected an object"},
    {"UnknownObjectKey", R"({"scene": "X", "objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
     "unknown key"},
    {"NameNotText", R"({"scene": "X", "objects": [{"name": 5}]})", "/objects/0/name", "expected a string"},
    {"ActiveNotBool", R"({"scene": "X", "objects": [{"name": "A", "active": 1}]})", "/objects/0/active",
     "true or false"},
    {"PositionTooShort", R"({"scene": "X", "objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
     "array of 3 numbers"},
    {"RotationBadForm", R"({"scene": "X", "objects": [{"name": "A", "rotation": {"eulr": [0, 0, 0]}}]})",
     "/objects/0/rotation", "[x, y, z, w]"},
    {"ChildrenNotArray", R"({"scene": "X", "objects": [{"name": "A", "children": {"name": "B"}}]})",
     "/objects/0/children", "expected an array"},
    {"BadChildDeepDown",
     R"({"scene": "X", "objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "children": [{"scale": 2, "name": "D"}]}]}]})",
     "/objects/0/children/1/children/0/scale", "array of 3 numbers"},
    {"DuplicateId", R"({"scene": "X", "objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     "/objects/1/id", "already used at /objects/0/id"},
    // Components and fields.
    {"UnknownType", R"({"scene": "X", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "/objects/0/components/0/type", "unknown component type 'Nope'"},
    {"ComponentWithoutType", R"({"scene": "X", "objects": [{"name": "A", "components": [{"speed": 1}]}]})",
     "/objects/0/components/0", "needs a \"type\""},
    {"UnknownField", probeScene(R"("sped": 2)"), "/objects/0/components/0/sped", "unknown field 'sped' of LoadProbe"},
    {"TextForANumber", probeScene(R"("speed": "fast")"), "/objects/0/components/0/speed", "expected a number"},
    {"FractionForAnInt", probeScene(R"("count": 1.5)"), "/objects/0/components/0/count", "expected an integer"},
    {"IntBeyond32Bits", probeScene(R"("count": 4294967296)"), "/objects/0/components/0/count", "within 32 bits"},
    {"HugeUnsignedInt", probeScene(R"("count": 18446744073709551615)"), "/objects/0/components/0/count",
     "within 32 bits"},
    {"FloatOutOfRange", probeScene(R"("speed": 1e300)"), "/objects/0/components/0/speed", "number"},
    {"NumberForABool", probeScene(R"("flag": 1)"), "/objects/0/components/0/flag", "true or false"},
    {"BadListElement", probeScene(R"("steps": [1, "two"])"), "/objects/0/components/0/steps", "[1]: expected a number"},
    // References.
    {"DanglingReference", probeScene(R"("target": {"ref": "Ghost"})"), "/objects/0/components/0/target",
     "no object with the id, name or path 'Ghost'"},
    {"ReferenceAsPlainText", probeScene(R"("target": "A")"), "/objects/0/components/0/target", "{\"ref\""},
    {"AmbiguousName", probeScene(R"("target": {"ref": "B"})", R"(, {"name": "B"}, {"name": "B"})"),
     "/objects/0/components/0/target", "more than one object is named 'B'"},
    {"BrokenPath", probeScene(R"("target": {"ref": "A/Gun"})"), "/objects/0/components/0/target",
     "'A' has no child 'Gun'"},
    {"ComponentMissingOnTarget", probeScene(R"("marker": {"ref": "A"})"), "/objects/0/components/0/marker",
     "has no LoadMarker"},
    {"DanglingReferenceInList", probeScene(R"("targets": [{"ref": "A"}, {"ref": "Ghost"}])"),
     "/objects/0/components/0/targets", "[1]: no object"},
    {"ReferenceIntoAnotherTemplate",
     R"({"scene": "X", "templates": {"T": {"name": "T", "components": [{"type": "LoadProbe", "target": {"ref": "A"}}]}},
         "objects": [{"name": "A"}, {"use": "T"}]})",
     "/templates/T/components/0/target", "no object"},
    // Templates.
    {"MissingTemplateInPlacement", R"({"scene": "X", "objects": [{"use": "Nope"}]})", "/objects/0/use",
     "no template 'Nope'"},
    {"MissingTemplateInField", probeScene(R"("spawn": {"template": "Nope"})"), "/objects/0/components/0/spawn",
     "no template 'Nope'"},
    {"TemplateNameLeavesTheFolder", R"({"scene": "X", "objects": [{"use": "../Good"}]})", "/objects/0/use",
     "not a template name"},
    {"ComponentsOnAPlacement",
     R"({"scene": "X", "objects": [{"use": "Flag", "components": [{"type": "LoadMarker"}]}]})", "/objects/0/components",
     "takes no components"},
    {"TemplateUsesItself",
     R"({"scene": "X", "templates": {"Loop": {"name": "L", "children": [{"use": "Loop"}]}}, "objects": []})",
     "/templates/Loop/children/0/use", "uses itself (Loop -> Loop)"},
    {"TemplateSpawnsItself",
     R"({"scene": "X", "templates": {"Loop": {"name": "L", "components": [{"type": "LoadProbe", "spawn": {"template": "Loop"}}]}}, "objects": []})",
     "/templates/Loop/components/0/spawn", "uses itself"},
    {"TemplatesUseEachOther",
     R"({"scene": "X", "templates": {"A": {"name": "A", "children": [{"use": "B"}]}, "B": {"name": "B", "children": [{"use": "A"}]}},
         "objects": [{"use": "A"}]})",
     "/templates/B/children/0/use", "uses itself (A -> B -> A)"},
    {"ContentTemplatesUseEachOther", R"({"scene": "X", "objects": [{"use": "CycleA"}]})", "/object/children/0/use",
     "uses itself (CycleA -> CycleB -> CycleA)", "templates/CycleB.json"},
    {"ContentTemplateWithAnError", R"({"scene": "X", "objects": [{"use": "Broken"}]})", "/object/components/0/speed",
     "expected a number", "templates/Broken.json"},
    {"ContentTemplateMisnamed", R"({"scene": "X", "objects": [{"use": "Misnamed"}]})", "/template",
     "declares the template 'SomethingElse'", "templates/Misnamed.json"},
    {"ErrorInAnUnusedLocalTemplate",
     R"({"scene": "X", "templates": {"Spare": {"name": "S", "components": [{"type": "Nope"}]}}, "objects": []})",
     "/templates/Spare/components/0/type", "unknown component type"},
};

// The label becomes part of the test's name, so two rows can't share one, and it may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(SceneFiles, BadScene, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(MalformedScene, GivesTheLineAndColumnWhereTheTextStopsBeingJson) {
    struct Case {
        // Both are counted from 1, so an empty text fails at 1:1.
        std::string text;
        int line, column;
    };
    // In the first text the third line has its trailing comma in column 15, and the brace that
    // can't follow it in column 16. The third text is 13 characters long and simply ends, so the
    // error is one past them, in column 14.
    const Case cases[] = {
        {"{\"scene\": \"X\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}", 3, 16},
        {"", 1, 1},
        {"{\"scene\": \"X\"", 1, 14},
        {"{\"scene\": \"X\"}\n\n  trailing", 3, 5},  // the text stops being a literal at the a
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<LoadError> errors;
        EXPECT_FALSE(SceneLoader(engine).loadSceneText(c.text, "bad.json", 0, errors));
        // Parsing can't go on past the break, so there is exactly one error, with nothing about
        // missing keys or objects.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].line, c.line) << c.text;
        EXPECT_EQ(errors[0].column, c.column) << c.text;
        EXPECT_NE(errors[0].reason.find("malformed JSON"), std::string::npos);
        // rfind from position 0 gives 0 only when the text starts with the prefix, here
        // "bad.json:3:16: " for the first case.
        EXPECT_EQ(
            errors[0].text().rfind("bad.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0), 0u)
            << errors[0].text();
    }
}

TEST(MalformedScene, NestingBeyondReasonIsAnErrorNotACrash) {
    std::string text = R"({"scene": "X", "objects": [)";
    // Each round opens an object and its children array, so 200 rounds nest 400 JSON levels inside
    // the outer two. The next loop closes them again, which leaves well-formed JSON whose only
    // fault is its depth.
    for (int i = 0; i < 200; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "]}";
    Engine engine;
    std::vector<LoadError> errors;
    EXPECT_FALSE(SceneLoader(engine).loadSceneText(text, "deep.json", 0, errors));
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_NE(errors[0].reason.find("nested more than"), std::string::npos);

    // Deep JSON that is not even a scene.
    errors.clear();
    // A reader that called itself once per bracket without a limit could run out of stack here,
    // and a crash would end the whole test program.
    EXPECT_FALSE(
        SceneLoader(engine).loadSceneText(std::string(100000, '[') + std::string(100000, ']'), "deep.json", 0, errors));
    EXPECT_EQ(errors.size(), 1u);
}

TEST(BadSceneFile, ReportsEveryErrorItFindsNotOnlyTheFirst) {
    // Four independent mistakes, two of them in the same component: text for a number, a reference
    // to no object, an unknown type and a missing template. None may hide another.
    const std::string text = R"({"scene": "X", "objects": [
        {"name": "A", "components": [{"type": "LoadProbe", "speed": "x", "target": {"ref": "Ghost"}}]},
        {"name": "B", "components": [{"type": "Nope"}]},
        {"use": "Nope"}]})";
    Engine engine;
    std::vector<LoadError> errors;
    EXPECT_FALSE(SceneLoader(engine, kFixtures).loadSceneText(text, "bad.json", 0, errors));
    std::vector<std::string> places;
    places.reserve(errors.size());
    for (const auto& e : errors) places.push_back(e.place);
    // Sorting leaves the order in which the errors are found open. The comparison is still exact,
    // so a missing or an extra error fails the test.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::string>{"/objects/0/components/0/speed", "/objects/0/components/0/target",
                                                "/objects/1/components/0/type", "/objects/2/use"}))
        << joined(errors);
}

TEST(BadSceneFile, MissingOrUnreadableFilesAreErrors) {
    TempFolder tmp;
    Engine engine;
    // The second path is the temporary folder itself: it exists, but it can't be read as a scene
    // file.
    for (const std::string& path : {tmp.path() + "/none.json", tmp.path()}) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(SceneLoader(engine).loadScene(path, 0, errors));
        ASSERT_EQ(errors.size(), 1u);
        // The error carries the path just as it was passed in.
        EXPECT_EQ(errors[0].file, path);
    }
}

TEST(BadSceneFile, EngineKeepsItsSceneWhenTheNextOneFailsToLoad) {
    TempFolder tmp;
    const std::string good = tmp.write("Good.json", R"({"scene": "Good", "objects": [{"name": "Kept"}]})");
    // The first object is sound and only the second has a mistake, so this checks that the good
    // half of a scene never takes the place of the current one.
    const std::string bad =
        tmp.write("Bad.json",
                  R"({"scene": "Bad", "objects": [{"name": "Half", "components": [{"type": "LoadProbe"}]},
                                          {"name": "B", "components": [{"type": "LoadProbe", "count": "many"}]}]})");
    Engine engine;
    auto source = [](const std::string& path) {
        // The path is captured by value because the returned loader is called long after source()
        // has returned, when its reference parameter is gone.
        return [path](Engine& e, int index, std::string& error) {
            std::vector<LoadError> errors;
            auto scene = SceneLoader(e).loadScene(path, index, errors);
            // A null scene tells the engine that the load failed, and the first error's text is
            // what it has to log. at() would throw if the loader ever returned no scene and no
            // error.
            if (!scene) error = errors.at(0).text();
            return scene;
        };
    };
    // The order matters below: index 0 is the good scene and index 1 the bad one.
    engine.setBuildList({{"Good", good, source(good)}, {"Bad", bad, source(bad)}});
    ASSERT_TRUE(engine.loadSceneNow(0));
    // The pointer is kept to show later that the very same scene object is still active, not a
    // second one loaded under the same name.
    Scene* before = engine.activeScene();

    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow(1));
    EXPECT_EQ(engine.activeScene(), before);
    EXPECT_EQ(engine.activeSceneName(), "Good");
    EXPECT_TRUE(before->find("Kept"));
    // The logged text has to hold the file's path and the JSON place, so the error set by the
    // loader above reaches the log with both.
    EXPECT_TRUE(log.contains(LogLevel::Error, bad + " at /objects/1/components/0/count: "));

    // A later frame still runs the kept scene, and a load at the end of a frame fails the same way.
    engine.loadScene("Bad");
    // loadScene only asks for the change and the frame carries it out. That failure too must leave
    // the same scene object active.
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene(), before);
}

}  // namespace
}  // namespace vt::test
