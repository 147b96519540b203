// The level check on small scene files: each fault gives its report line with file and place,
// a clean scene gives none, and the runner's --check exits by what it found.
#include "app/sim/LevelCheck.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vt {
namespace {

// A content folder with one scene file and some template files.
struct Content {
    // Declared before the engine, so its path exists when the constructor hands it over, and it is
    // destroyed only after the engine.
    test::TempFolder folder;
    Engine engine;

    // The engine looks for template files below the folder given here, so a template named Debris
    // that the scene file lacks is sought at templates/Debris.json in the temporary folder.
    Content() { engine.provide(std::make_shared<ContentFolder>(ContentFolder{folder.path()})); }

    // The object is raw JSON pasted in unescaped. The file's name and its "template" key come from
    // the same argument, so the two cannot disagree. Call it before lines(), which is when the
    // check runs.
    void templateFile(const std::string& name, const std::string& object) {
        folder.write("templates/" + name + ".json", R"({"template": ")" + name + R"(", "object": )" + object + "}");
    }
    // Takes the inside of the JSON list, objects separated by commas without the brackets, and
    // likewise the inside of the templates map as "Name": {...} pairs. Empty templates leave the
    // key out altogether. The returned path is the one the report lines begin with. The file name
    // is fixed, so one Content serves one scene.
    std::string scene(const std::string& objects, const std::string& templates = "") {
        std::string text = R"({"scene": "S", "objects": [)" + objects + "]";
        if (!templates.empty()) text += R"(, "templates": {)" + templates + "}";
        return folder.write("scenes/S.json", text + "}");
    }
    // Keeps the order in which the check reports its problems. The tests compare the whole list,
    // so that order is part of what they pin down.
    std::vector<std::string> lines(const std::string& path) {
        std::vector<std::string> out;
        for (const LevelProblem& p : LevelCheck(engine).checkSceneFile(path)) out.push_back(p.text());
        return out;
    }
};

// The wreck that every camera needs somewhere, and a van for the followers.
const std::string kVanAndWreck = R"({"name": "Player"}, {"name": "Wreck", "tag": "RagVan"})";
// A component, not an object: it goes inside a "components" list, and the scene must also hold an
// object named Player for the reference. With the player set, a missing wreck is the only fault
// left to report.
const std::string kCamera = R"({"type": "CamFollow", "player": {"ref": "Player"}})";

// The whole list of lines is compared, so a missing line, an additional one or a changed order
// fails the case, not just wrong wording.
TEST(LevelCheck, EachFaultGivesItsReportLine) {
    struct Case {
        const char* name;
        std::string objects;
        std::string localTemplates;
        std::map<std::string, std::string> templateFiles;
        // With "$S" for the scene file and "$C" for the content folder.
        std::vector<std::string> expected;
    };
    // Each scene is built to have no fault but the one named. A scene or template with a CamFollow
    // also needs a RagVan tag somewhere, which is why the Tree that spawns a Debris holding a
    // camera carries it. The two Player cases differ only in bDestroySelf: on gives four lines,
    // off gives three, without ragPlayerW. In the tag case the Flag carries 'finish' in lower
    // case, which does not satisfy 'Finish', so tags are compared with case.
    const Case cases[] = {
        {"an unset required reference, with the object's path",
         kVanAndWreck + R"(, {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "CamFollow"}]}]})",
         "",
         {},
         {"$S: object 'Rig/Camera', CamFollow.player: required reference is not set (the van that the camera "
          "follows)"}},
        {"a reference needed only when a switch is on",
         R"({"name": "Player", "components": [{"type": "Player", "bDestroySelf": true}]})",
         "",
         {},
         {"$S: object 'Player', Player.healthBar: required reference is not set (the health bar that shows the van's "
          "health)",
          "$S: object 'Player', Player.currentYellowFlags: required reference is not set (the label that shows the "
          "yellow-flag count)",
          "$S: object 'Player', Player.ragPlayer: required reference is not set (the wreck left where the van dies, "
          "which the camera follows)",
          "$S: object 'Player', Player.ragPlayerW: required reference is not set (the replacement left at the "
          "finish)"}},
        {"the same switch off",
         R"({"name": "Player", "components": [{"type": "Player"}]})",
         "",
         {},
         {"$S: object 'Player', Player.healthBar: required reference is not set (the health bar that shows the van's "
          "health)",
          "$S: object 'Player', Player.currentYellowFlags: required reference is not set (the label that shows the "
          "yellow-flag count)",
          "$S: object 'Player', Player.ragPlayer: required reference is not set (the wreck left where the van dies, "
          "which the camera follows)"}},
        {"a tag that no object carries",
         kVanAndWreck + R"(, {"name": "Camera", "components": [{"type": "CamFollow", "player": {"ref": "Player"},
            "AnimstrTag": "Finish", "FlyStrTag": "RagVan"}]}, {"name": "Flag", "tag": "finish"})",
         "",
         {},
         {"$S: object 'Camera', CamFollow.AnimstrTag: no object carries the tag 'Finish'"}},
        {"no wreck for the camera to follow",
         R"({"name": "Player"}, {"name": "Camera", "components": [)" + kCamera + "]}",
         "",
         {},
         {"$S: object 'Camera', CamFollow: no object carries the tag 'RagVan' (the wreck that the camera follows once "
          "the van is gone)"}},
        {"a template that does not exist",
         R"({"name": "Tree", "components": [{"type": "Tree2", "TreeExplo": {"template": "Debris"}}]})",
         "",
         {},
         {"$S at /objects/0/components/0/TreeExplo: wrong value for 'TreeExplo' (template): no template 'Debris' (it "
          "is not in this file nor loaded, and there is no "
          "$C/templates/Debris.json)"}},
        {"a placement of a template that does not exist",
         R"({"use": "Ghost", "name": "G"})",
         "",
         {},
         {"$S at /objects/0/use: no template 'Ghost' (it is not in this file nor loaded, and there is no "
          "$C/templates/Ghost.json)"}},
        {"a fault inside a template file, placed in that file",
         R"({"name": "Tree", "tag": "RagVan", "components": [{"type": "Tree2", "TreeExplo": {"template": "Debris"}}]})",
         "",
         {{"Debris", R"({"name": "Debris", "children": [{"name": "Lens", "components": [{"type": "CamFollow"}]}]})"}},
         {"$C/templates/Debris.json: template 'Debris', object 'Debris/Lens', CamFollow.player: required reference is "
          "not set "
          "(the van that the camera follows)"}},
        {"a fault inside a template of the scene file",
         R"({"name": "Tree", "tag": "RagVan", "components": [{"type": "Tree2", "TreeExplo": {"template": "Chips"}}]})",
         R"("Chips": {"name": "Chips", "components": [{"type": "Tree2"}]})",
         {},
         {"$S: template 'Chips', object 'Chips', Tree2.TreeExplo: required reference is not set (the debris spawned "
          "when the "
          "obstacle breaks)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and engine for each case: Debris must be missing in one case and present in
        // another, so neither files nor loaded templates may carry over.
        Content content;
        for (const auto& [name, object] : c.templateFiles) content.templateFile(name, object);
        const std::string path = content.scene(c.objects, c.localTemplates);
        std::vector<std::string> expected;
        // A copy, because the table is const and the placeholders are replaced in place.
        for (std::string line : c.expected) {
            // The first pair spells out its type so that the list's element type can be deduced;
            // the second, in bare braces, follows it. Each search starts again at the front of the
            // line, so a replacement must not contain its own placeholder.
            // "$C/templates/Debris.json" becomes the temporary folder's path followed by
            // /templates/Debris.json.
            for (auto [key, value] : {std::pair<std::string, std::string>{"$S", path}, {"$C", content.folder.path()}})
                for (auto at = line.find(key); at != std::string::npos; at = line.find(key))
                    line.replace(at, key.size(), value);
            expected.push_back(line);
        }
        EXPECT_EQ(content.lines(path), expected);
    }
}

// Tags count wherever an object carries them: inactive objects, and templates the scene spawns,
// also through other templates and whether they live in the scene file or in template files.
TEST(LevelCheck, ACleanSceneGivesNoLines) {
    Content content;
    // The only RagVan in this test. The camera's need for a wreck is met solely through the chain
    // Tree, Stump, Chips, Debris, whose last step leaves the scene file for a template file.
    content.templateFile("Debris", R"({"name": "Debris", "tag": "RagVan"})");
    // Finish is carried only by the inactive FinishZone, and Ramp only by Chips, two spawns away
    // from Tree. If the search skipped inactive objects or stopped at the first template, a line
    // would appear.
    const std::string path = content.scene(
        R"({"name": "Player"}, {"name": "Target"},
           {"name": "Camera", "components": [{"type": "CamFollow", "player": {"ref": "Player"},
              "objectToFollow": {"ref": "Target"}, "AnimstrTag": "Finish", "FlyStrTag": "Ramp"}]},
           {"name": "FinishZone", "tag": "Finish", "active": false},
           {"name": "Tree", "components": [{"type": "Tree2", "TreeExplo": {"template": "Stump"}}]},
           {"name": "Effect", "components": [{"type": "Zfollow", "player": {"ref": "Player"}}]})",
        R"("Stump": {"name": "Stump", "components": [{"type": "Tree2", "TreeExplo": {"template": "Chips"}}]},
           "Chips": {"name": "Chips", "tag": "Ramp", "components": [{"type": "Tree2", "TreeExplo": {"template": "Debris"}}]})");
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // unexpected lines.
    EXPECT_EQ(content.lines(path), std::vector<std::string>());
}

// Every table entry names a registered type and one of its fields of the right kind, so that a
// renamed field cannot silently drop out of the check.
TEST(LevelCheck, TheTablesNameRegisteredFields) {
    // References are recognised by exclusion: a field whose type name is not among these counts as
    // one. A new plain value type has to be added here, or a table entry naming such a field would
    // pass.
    const std::set<std::string> plainValues = {"bool", "int", "float", "string", "Vec3", "Quat"};
    const TypeRegistry& registry = TypeRegistry::instance();
    for (const RequiredReference& r : LevelCheck::requiredReferences()) {
        SCOPED_TRACE(r.type + "." + r.field);
        const TypeInfo* info = registry.find(r.type);
        // A fatal check, since the pointer is used next. It ends the whole test, so later entries
        // go unexamined until this one is right.
        ASSERT_NE(info, nullptr);
        const FieldInfo* f = info->field(r.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(plainValues.count(f->typeName()), 0u) << f->typeName();
        // An empty condition means the reference is required regardless; otherwise it names a
        // switch on the same type, which must be a bool.
        if (!r.when.empty()) {
            ASSERT_NE(info->field(r.when), nullptr);
            EXPECT_EQ(info->field(r.when)->typeName(), "bool");
        }
    }
    for (const TagField& t : LevelCheck::tagFields()) {
        SCOPED_TRACE(t.type + "." + t.field);
        const TypeInfo* info = registry.find(t.type);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->field(t.field), nullptr);
        EXPECT_EQ(info->field(t.field)->typeName(), "string");
    }
    // These tags belong to the type itself and not to a field, as with CamFollow and the wreck, so
    // there is only the type to look up. The pointer is not used afterwards, so the loop can go on
    // past a failure.
    for (const LookedUpTag& t : LevelCheck::lookedUpTags()) EXPECT_NE(registry.find(t.type), nullptr) << t.type;
}

// ---- the runner ----

test::CommandResult runCheck(const std::string& content, const std::string& dataDir) {
    return test::runSim("--check --quiet --content " + content + " --data-dir " + dataDir);
}

// One folder serves three runs; between them only the build list is rewritten, plus one added
// scene, so the differing results come from the list.
TEST(LevelCheckRunner, ChecksEveryScenePrintsItsLinesAndExitsByWhatItFound) {
    test::TempFolder folder;
    const std::string data = folder.path() + "/data";
    folder.write("content/scenes/Menu.json", R"({"scene": "Menu", "objects": [{"name": "Title"}]})");
    // Two faults, an unset player and a Ramp tag that nothing carries. The wreck is there to keep
    // a third line away.
    folder.write("content/scenes/Level.json",
                 R"({"scene": "Level", "objects": [{"name": "Player"}, {"name": "Wreck", "tag": "RagVan"},
                     {"name": "Camera", "components": [{"type": "CamFollow", "FlyStrTag": "Ramp"}]}]})");
    folder.write("content/scenes/Broken.json", R"({"scene": "Broken", "objects": [{"name": "X", "colour": 1}]})");

    // Level.json and Broken.json already lie in the folder but are not listed, so a clean result
    // also shows that the check follows the list and not the directory.
    folder.write("content/build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}]})");
    test::CommandResult clean = runCheck(folder.path() + "/content", data);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Level check: 1 scene, 0 problems\n");

    folder.write("content/build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
        {"name": "Level", "file": "scenes/Level.json"}, {"name": "Broken", "file": "scenes/Broken.json"}]})");
    test::CommandResult bad = runCheck(folder.path() + "/content", data);
    // The status is 1 for three problems as well as for one: it says whether there were any, not
    // how many.
    EXPECT_EQ(bad.status, 1);
    const std::string level = folder.path() + "/content/scenes/Level.json";
    const std::string broken = folder.path() + "/content/scenes/Broken.json";
    // Lines follow the order of the build list, and within Level the reference comes before the
    // tag. Broken fails on an unknown key, reported by its place in the JSON, and still counts as
    // a scene: Menu 0, Level 2 and Broken 1 make 3 problems in 3 scenes.
    EXPECT_EQ(
        bad.out,
        level +
            ": object 'Camera', CamFollow.player: required reference is not set (the van that the camera follows)\n" +
            level + ": object 'Camera', CamFollow.FlyStrTag: no object carries the tag 'Ramp'\n" + broken +
            " at /objects/0/colour: unknown key \"colour\"\n" + "Level check: 3 scenes, 3 problems\n");

    // A list whose scenes all load but that has no "Menu" for the game to start on and return to:
    // the list itself is the problem.
    folder.write("content/scenes/Title.json", R"({"scene": "Title", "objects": [{"name": "Title"}]})");
    folder.write("content/build.json", R"({"scenes": [{"name": "Title", "file": "scenes/Title.json"}]})");
    test::CommandResult noMenu = runCheck(folder.path() + "/content", data);
    EXPECT_EQ(noMenu.status, 1);
    // Title.json has no fault of its own, yet the count is 0 scenes: a rejected list leaves none
    // to check. The summary's nouns follow their numbers, hence "1 problem" here and "1 scene" in
    // the first run.
    EXPECT_EQ(noMenu.out, folder.path() +
                              "/content/build.json at /scenes/0/name: the first scene must be \"Menu\", "
                              "not 'Title'\nLevel check: 0 scenes, 1 problem\n");
}

}  // namespace
}  // namespace vt
