// "SavedScene" across processes: a finish in one run of the game, and the menu's play button in
// the next run continuing there; a stored level that is not in the build list.
#include "platform/store/PreferenceStore.h"
#include "storage/PreferenceKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vt {
namespace {

// The check blames the implicit move of the json member, which nlohmann::json declares noexcept.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct SimRun {
    int status = -1;
    std::string err;
    nlohmann::json report;
};

// One vantrek-sim process on the real content in this data folder.
SimRun sim(const std::string& data, const std::string& args) {
    const std::string report = data + "/report.json", log = data + "/stderr.txt";
    const std::string command = std::string(VANTREK_SIM_EXE) + " --quiet --content " + VANTREK_CONTENT +
                                " --data-dir " + data + " --report " + report + " " + args + " 2>" + log;
    SimRun r;
    const int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    if (in) r.report = nlohmann::json::parse(in, nullptr, false);
    std::ifstream errIn(log);
    r.err.assign(std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>());
    return r;
}

struct DataFolder {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vantrek-restart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
    std::string script = path + "/enter.json";
    DataFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::ofstream(script) << R"({"events": [{"at": 0.2, "key": "return", "down": true},
                                                 {"at": 0.3, "key": "return", "down": false}]})";
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
};

TEST(Restart, TheMenuContinuesAtTheLevelThatTheLastRunFinished) {
    DataFolder d;
    const SimRun finish = sim(d.path, "--scene Level1 --autopilot --seconds 130");
    ASSERT_EQ(finish.status, 0) << finish.err;
    ASSERT_EQ(finish.report.value("scene", ""), "Level1");

    // A new process: the menu at start, and Enter on its play button.
    const SimRun next = sim(d.path, "--script " + d.script + " --seconds 1");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.report.value("scene", ""), "Level2");
}

TEST(Restart, AStoredLevelOutsideTheBuildListIsReportedAndTheMenuStays) {
    DataFolder d;
    PreferenceStore(d.path + "/preferences.db").setInt(PreferenceKeys::SavedScene, 99);
    const SimRun r = sim(d.path, "--script " + d.script + " --seconds 1");
    EXPECT_EQ(r.status, 3) << "the run goes on, with the error in its exit status";
    EXPECT_EQ(r.report.value("scene", ""), "Menu");
    EXPECT_NE(r.err.find("build index 99"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vt
