/*
 * Points the current app folders at a scratch root for the object's lifetime; each instance
 * restores what it found, so nested ones must end in reverse order of creation.
 */
#include "platform/store/ScopedAppFolders.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vt {

namespace {

std::string makeUniqueFolder(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) return std::string(buffer.data());
    // Still unique within this process and across processes; AppFolders creates it on first use.
    static int counter = 0;
    std::string fallback =
        (base / (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter))).string();
    Log::error("Could not create a temporary folder from " + pattern + "; using " + fallback);
    return fallback;
}

}  // namespace

ScopedAppFolders::ScopedAppFolders(const std::string& prefix)
    : previous_(AppFolders::current()), root_(makeUniqueFolder(prefix)) {
    AppFolders::setCurrent(AppFolders(root_ + "/data", root_ + "/cache"));
}

ScopedAppFolders::~ScopedAppFolders() {
    AppFolders::setCurrent(previous_);
    std::error_code ec;
    // Runs after the previous folders are back, so the current paths never point into a
    // half-deleted root; the error_code overload reports a failed removal instead of throwing.
    fs::remove_all(root_, ec);
}

}  // namespace vt
