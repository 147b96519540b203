// The include check the build runs over every folder, from the layer table the build writes: a
// folder that reaches into one it did not declare, into one the build does not know, or into an
// outside library that belongs to another layer, is refused with the file and line; what it
// declares passes.
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

using CheckRun = test::CommandResult;

// Checks `folder` of the tree against a layer table written into it, as the build's would be.
CheckRun check(const test::TempFolder& tree, const std::string& table, const std::string& folder) {
    const std::string tablePath = tree.write("build/layers/table.txt", table);
    return test::runCommand("python3 " + std::string(VANTREK_SOURCE_DIR) + "/scripts/check_layers.py --root " +
                            tree.path() + " --table " + tablePath + " --folder " + folder + " 2>&1");
}

TEST(LayerCheck, AFolderMayIncludeOnlyWhatItDeclares) {
    test::TempFolder tree;
    tree.write("combat/Gun.cpp",
               "#include \"combat/Gun.h\"\n#include \"platform/scene/GameObject.h\"\n#include <vector>\n"
               "#include \"zombies/Zombie.h\"\n#include \"Local.h\"\n");
    tree.write("zombies/Zombie.h", "#pragma once\n");

    const CheckRun undeclared = check(tree, "platform\ncombat may=platform\nzombies may=platform\n", "combat");
    EXPECT_EQ(undeclared.status, 1);
    EXPECT_EQ(undeclared.out,
              "combat/Gun.cpp:4: includes zombies/Zombie.h, but combat may include only combat, platform (its "
              "declared dependencies)\n");

    const CheckRun declared = check(tree, "platform\ncombat may=platform,zombies\nzombies may=platform\n", "combat");
    EXPECT_EQ(declared.status, 0) << declared.out;
    EXPECT_EQ(declared.out, "");
}

// Inside the engine layer the unit is the part: platform/ui may stand on platform/scene only when
// it says so, and never on a game folder.
TEST(LayerCheck, EngineLayerPartsIncludeOnlyThePartsTheyDeclare) {
    test::TempFolder tree;
    tree.write("platform/ui/Bar.cpp",
               "#include \"platform/ui/Bar.h\"\n#include \"platform/core/Vec3.h\"\n"
               "#include \"platform/store/Store.h\"\n#include \"run/Player.h\"\n");
    const std::string table =
        "platform\nplatform/core\nplatform/store may=platform/core\nplatform/ui may=platform/core\nrun may=platform\n";
    const CheckRun part = check(tree, table, "platform/ui");
    EXPECT_EQ(part.status, 1);
    EXPECT_EQ(part.out,
              "platform/ui/Bar.cpp:3: includes platform/store/Store.h, but platform/ui may include only platform/core, "
              "platform/ui (its declared dependencies)\n"
              "platform/ui/Bar.cpp:4: includes run/Player.h, but platform/ui may include only platform/core, "
              "platform/ui (its declared dependencies)\n");
    const CheckRun engine = check(tree, table, "platform");
    EXPECT_EQ(engine.status, 1);
    EXPECT_EQ(engine.out,
              "platform/ui/Bar.cpp:4: includes run/Player.h, but platform may include only platform (its declared "
              "dependencies)\n");
}

TEST(LayerCheck, OutsideLibrariesStayInTheirLayer) {
    test::TempFolder tree;
    tree.write("run/Van.cpp", "#include <SDL.h>\n#include <btBulletDynamicsCommon.h>\n");
    tree.write("platform/store/Store.cpp", "#include <sqlite3.h>\n");
    tree.write("platform/ui/Draw.cpp", "#include <sqlite3.h>\n#include <GL/gl.h>\n");
    tree.write("app/window/Window.cpp", "#include <SDL.h>\n#include <epoxy/gl.h>\n#include \"platform/core/Log.h\"\n");

    const std::string table =
        "platform\nplatform/store sees=SQLite\nplatform/ui\nplatform/physics sees=Bullet\nrun may=platform\n"
        "app/window may=platform sees=SDL,OpenGL,ImGui\n";
    const CheckRun game = check(tree, table, "run");
    EXPECT_EQ(game.status, 1);
    EXPECT_EQ(game.out,
              "run/Van.cpp:1: includes SDL.h: only app/window may use SDL\n"
              "run/Van.cpp:2: includes btBulletDynamicsCommon.h: only platform/physics may use Bullet\n");

    const CheckRun engine = check(tree, table, "platform");
    EXPECT_EQ(engine.status, 1);
    EXPECT_EQ(engine.out,
              "platform/ui/Draw.cpp:1: includes sqlite3.h: only platform/store may use SQLite\n"
              "platform/ui/Draw.cpp:2: includes GL/gl.h: only app/window may use OpenGL\n");

    EXPECT_EQ(check(tree, table, "app/window").status, 0);
}

// A folder of the tree that the build has no line for is no layer at all: including it is refused,
// as is a table the check cannot read.
TEST(LayerCheck, AFolderTheBuildDoesNotDeclareCannotBeIncluded) {
    test::TempFolder tree;
    tree.write("zombies/Horde.cpp", "#include \"zombies/Horde.h\"\n#include \"ai/Brain.h\"\n");
    tree.write("ai/Brain.h", "#pragma once\n");
    const CheckRun undeclared = check(tree, "platform\nzombies may=platform\n", "zombies");
    EXPECT_EQ(undeclared.status, 1);
    EXPECT_EQ(undeclared.out,
              "zombies/Horde.cpp:2: includes ai/Brain.h, which lies in no folder the build declares (a folder of its "
              "own needs its line in CMakeLists.txt)\n");
    EXPECT_EQ(check(tree, "platform\nai may=platform\nzombies may=platform,ai\n", "zombies").status, 0);

    const CheckRun unknownLibrary = check(tree, "zombies sees=Vulkan\n", "zombies");
    EXPECT_EQ(unknownLibrary.status, 2);
    EXPECT_NE(unknownLibrary.out.find("zombies sees Vulkan, which the check does not know"), std::string::npos)
        << unknownLibrary.out;
    EXPECT_EQ(check(tree, "platform\n", "zombies").status, 2);
}

}  // namespace
}  // namespace vt
