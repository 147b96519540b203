#pragma once
// Runs the real vantrek-sim with arguments and collects its exit status and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vt::test {

struct SimProcess {
    int status = -1;
    std::string out;
};

// stdout only, or with `withErrors` stdout and stderr together.
inline SimProcess runSim(const std::string& args, bool withErrors = false) {
    const std::string command = std::string(VANTREK_SIM_EXE) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    SimProcess r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace vt::test
