// The vantrek executable does the plain thing with its options: a screenshot after one frame, a
// clear refusal without a display, a log file only in a folder that exists, and a bad value or
// scene refused with a message that says what is wrong before any window opens.
#include "platform/store/ScopedAppFolders.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vt {
namespace {

using Result = test::CommandResult;

Result run(const std::string& env, const std::string& args) {
    return test::runCommand("env " + env + " ASAN_OPTIONS=detect_leaks=0 timeout 120 " VANTREK_WINDOW_EXE " " + args +
                            " 2>&1");
}

class WindowCommand : public ::testing::Test {
protected:
    // Starts with a space so it can be appended straight after other options.
    std::string common() const {
        return " --no-sound --content '" VANTREK_CONTENT "' --data-dir '" + folders_.dataPath() + "'";
    }
    ScopedAppFolders folders_;
};

TEST_F(WindowCommand, OneFrameScreenshotIsWrittenAndExits) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string png = folders_.dataPath() + "/one.png";
    const Result r = run("", "--frames 1 --width 320 --height 240 --screenshot '" + png + "'" + common());
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(png, std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison instead of reading garbage.
    // Byte 0 of a PNG is 0x89; the letters follow in bytes 1 to 3.
    char signature[4] = {};
    in.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(WindowCommand, NoDisplayIsAClearErrorUnlessAnOffscreenDriverIsAskedFor) {
    // SDL_VIDEODRIVER is unset too, or an inherited driver choice could let the window open.
    const std::string without = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const Result refused = run(without, "--frames 2" + common());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("no display could be opened"), std::string::npos) << refused.out;

    const std::string png = folders_.dataPath() + "/offscreen.png";
    const Result offscreen = run("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                                 "--frames 1 --width 320 --height 240 --screenshot '" + png + "'" + common());
    EXPECT_EQ(offscreen.status, 0) << offscreen.out;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(WindowCommand, ALogInAMissingFolderIsRefused) {
    const std::string missing = folders_.dataPath() + "/missing";
    const Result r = run("", "--frames 1 --log '" + missing + "/x.log'" + common());
    // A timeout or a -1 would also pass here; the message check below ties the failure to the log
    // folder.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("of the log file does not exist"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(WindowCommand, BadValuesAndScenesAreRefusedBeforeAnyWindowOpens) {
    // Without a display a window could not open at all: the refusal must come first.
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--width abc", "--width: 'abc' is not a whole number"},
        {"--height 2.5", "--height: '2.5' is not a whole number"},
        {"--width 20", "--width: 20 is outside 64 to 16384"},
        {"--dt fast", "--dt: 'fast' is not a number"},
        {"--scene Nowhere", "Scene 'Nowhere' is neither in the build list nor a scene file"},
        {"--scene 99", "There is no scene 99 in the build list"},
    };
    for (const Case& c : cases) {
        const Result r = run(noDisplay, std::string(c.args) + " --frames 1" + common());
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(r.out.find("no display could be opened"), std::string::npos) << c.args << ": " << r.out;
    }
    // A scene file that cannot be read is named with the place of its fault.
    const std::string broken = folders_.dataPath() + "/broken.json";
    std::ofstream(broken) << "{\"scene\": ";
    const Result r = run(noDisplay, "--scene '" + broken + "' --frames 1" + common());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("broken.json"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no display could be opened"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vt
