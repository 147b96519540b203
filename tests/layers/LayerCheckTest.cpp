// The include check the build runs over every folder: a folder that reaches into one it did not
// declare, or into an outside library that belongs to another layer, is refused with the file
// and line; what it declares passes.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vt {
namespace {

// What one run of the check gave back; status stays -1 if the command could not be started or did
// not exit normally.
struct CheckRun {
    int status = -1;
    std::string out;
};

// Runs the script through the shell and waits for it. Error output is merged into the same pipe,
// so tests that compare out exactly also notice stray messages. The quotes round the allowed list
// keep an empty one as an argument of its own.
CheckRun check(const std::string& root, const std::string& folder, const std::string& may) {
    const std::string command = "python3 " + std::string(VANTREK_SOURCE_DIR) + "/scripts/check_layers.py --root " +
                                root + " --folder " + folder + " --may '" + may + "' 2>&1";
    CheckRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    // pclose returns a wait status, not the exit code, so the code has to be unpacked before it
    // can be compared with 0 or 1.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(LayerCheck, AFolderMayIncludeOnlyWhatItDeclares) {
    test::TempFolder tree;
    // Five includes, of which only the fourth is refused: the others are the folder's own header,
    // one from the declared platform, a system header and a bare name without a folder.
    tree.write("combat/Gun.cpp",
               "#include \"combat/Gun.h\"\n#include \"platform/scene/GameObject.h\"\n#include <vector>\n"
               "#include \"zombies/Zombie.h\"\n#include \"Local.h\"\n");
    tree.write("zombies/Zombie.h", "#pragma once\n");

    const CheckRun undeclared = check(tree.path(), "combat", "platform");
    EXPECT_EQ(undeclared.status, 1);
    EXPECT_EQ(undeclared.out,
              "combat/Gun.cpp:4: includes zombies/Zombie.h, but combat may include only combat, platform (its "
              "declared dependencies)\n");

    // The tree is unchanged, so declaring zombies is all that turns the refusal into a silent
    // pass.
    const CheckRun declared = check(tree.path(), "combat", "platform,zombies");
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
    const CheckRun part = check(tree.path(), "platform/ui", "platform/core");
    EXPECT_EQ(part.status, 1);
    EXPECT_EQ(part.out,
              "platform/ui/Bar.cpp:3: includes platform/store/Store.h, but platform/ui may include only platform/core, "
              "platform/ui (its declared dependencies)\n"
              "platform/ui/Bar.cpp:4: includes run/Player.h, but platform/ui may include only platform/core, "
              "platform/ui (its declared dependencies)\n");
    // Checked as the whole engine layer, the store header is inside the folder and passes; the
    // game header is still refused. An empty list leaves the folder only itself.
    const CheckRun engine = check(tree.path(), "platform", "");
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

    // Declaring platform does not open the libraries used inside it: Bullet belongs to
    // platform/physics and stays refused in run.
    const CheckRun game = check(tree.path(), "run", "platform");
    EXPECT_EQ(game.status, 1);
    EXPECT_EQ(game.out,
              "run/Van.cpp:1: includes SDL.h: only app/window may use SDL\n"
              "run/Van.cpp:2: includes btBulletDynamicsCommon.h: only platform/physics may use Bullet\n");

    // This run also covers platform/store/Store.cpp, whose sqlite3.h passes because of where it
    // lies, while the same include in platform/ui is refused.
    const CheckRun engine = check(tree.path(), "platform", "");
    EXPECT_EQ(engine.status, 1);
    EXPECT_EQ(engine.out,
              "platform/ui/Draw.cpp:1: includes sqlite3.h: only platform/store may use SQLite\n"
              "platform/ui/Draw.cpp:2: includes GL/gl.h: only app/window may use OpenGL\n");

    EXPECT_EQ(check(tree.path(), "app/window", "platform").status, 0);
}

}  // namespace
}  // namespace vt
