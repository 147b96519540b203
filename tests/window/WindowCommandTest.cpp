// The vantrek executable does the plain thing with its options: a screenshot after one frame, a
// clear refusal without a display, a log file only in a folder that exists.
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vt {
namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the executable through the shell and gathers stdout and stderr together. `env` goes in
// ahead of the ASAN_OPTIONS assignment because the env tool takes its -u options before any
// NAME=value; an empty string leaves the environment inherited.
Result run(const std::string& env, const std::string& args) {
    const std::string command =
        "env " + env + " ASAN_OPTIONS=detect_leaks=0 timeout 120 " VANTREK_WINDOW_EXE " " + args + " 2>&1";
    // A status of -1 means no exit code was obtained: the pipe did not open, or the shell was
    // ended by a signal.
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    // Reached only after reading to end of file, so the child cannot stall on a full pipe while
    // pclose waits for it.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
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

}  // namespace
}  // namespace vt
