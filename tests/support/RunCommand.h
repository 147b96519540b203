#pragma once
// Runs a command line through the shell and collects its exit status and what it printed on
// standard output (append " 2>&1" to the command to have the errors too).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vt::test {

struct CommandResult {
    int status = -1;  // -1 when it could not run or did not exit by itself
    std::string out;
};

inline CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The real vantrek-sim with these arguments: stdout only, or with `withErrors` stdout and stderr.
inline CommandResult runSim(const std::string& args, bool withErrors = false) {
    return runCommand(std::string(VANTREK_SIM_EXE) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace vt::test
