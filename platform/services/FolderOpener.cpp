#include "platform/services/FolderOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

namespace vt {

namespace {
// Openers already started; each call collects those that have ended, without waiting.
std::mutex startedMutex;
std::vector<pid_t> started;

void reapEnded() {
    for (auto it = started.begin(); it != started.end();) {
        int status = 0;
        if (waitpid(*it, &status, WNOHANG) != 0) it = started.erase(it);
        else ++it;
    }
}
}  // namespace

bool openFolderWithXdgOpen(const std::string& folder, std::string& error) {
#ifdef __EMSCRIPTEN__
    // A browser starts no programs; its share sheet downloads the picture instead.
    (void)folder;
    error = "no file manager in a browser";
    return false;
#endif
    // A path that starts with '-' would read as an option.
    const std::string target = !folder.empty() && folder[0] == '-' ? "./" + folder : folder;
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
    std::lock_guard<std::mutex> lock(startedMutex);
    reapEnded();
    pid_t pid = 0;
    const int code = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (code != 0) {
        error = std::string("cannot start xdg-open: ") + std::strerror(code);
        return false;
    }
    started.push_back(pid);
    return true;
}

}  // namespace vt
