/*
 * Works out the data and cache folders from the environment and keeps one process-wide choice in a
 * slot that is filled on first use. Paths are normalised once, in the constructor; the folders
 * themselves are created only when dataPath() or cachePath() is asked for.
 */
#include "platform/store/AppFolders.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vt {

namespace {

constexpr const char* kAppName = "vantrek";

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Absolute, with no trailing slash ("/" itself stays "/").
std::string normalised(const std::string& path) {
    // An empty path stays empty rather than becoming the working directory; ensureFolder() then
    // leaves it alone.
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    // Works on the text alone, without following links: "saves/../data/" under /opt becomes
    // "/opt/data".
    std::string text = ec ? path : p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string homeFolder() {
    std::string home = envOrEmpty("HOME");
    if (!home.empty()) return home;
    // Without HOME, the user database is asked for the current user's folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return std::string();
}

// The XDG rule: an unset, empty or relative variable falls back to the default under home.
std::string xdgFolder(const char* variable, const char* homeRelative) {
    std::string base = envOrEmpty(variable);
    // With HOME=/home/me and XDG_DATA_HOME unset, the result is "/home/me/.local/share/vantrek".
    if (base.empty() || base.front() != '/') {
        std::string home = homeFolder();
        if (home.empty()) {
            std::error_code ec;
            home = fs::temp_directory_path(ec).string();
            if (ec || home.empty()) home = "/tmp";
            Log::warning(std::string("No home folder is known; using ") + home + " for " + variable);
        }
        base = home + "/" + homeRelative;
    }
    return base + "/" + kAppName;
}

std::unique_ptr<AppFolders>& currentSlot() {
    static std::unique_ptr<AppFolders> slot;
    return slot;
}

}  // namespace

AppFolders::AppFolders(const std::string& dataPath, const std::string& cachePath)
    : data_(normalised(dataPath)), cache_(normalised(cachePath)) {}

AppFolders AppFolders::fromEnvironment() {
    // This variable names the folder itself, so the app's name is not added as it is under an XDG
    // base.
    std::string data = envOrEmpty("VANTREK_DATA_DIR");
    if (data.empty()) data = xdgFolder("XDG_DATA_HOME", ".local/share");
    std::string cache = envOrEmpty("VANTREK_CACHE_DIR");
    if (cache.empty()) cache = xdgFolder("XDG_CACHE_HOME", ".cache");
    return AppFolders(data, cache);
}

const AppFolders& AppFolders::current() {
    auto& slot = currentSlot();
    if (!slot) slot = std::make_unique<AppFolders>(fromEnvironment());
    return *slot;
}

// The old object is destroyed here, so a reference taken earlier from current() must not be used
// afterwards.
void AppFolders::setCurrent(AppFolders folders) { currentSlot() = std::make_unique<AppFolders>(std::move(folders)); }

void AppFolders::overrideCurrent(const std::string& dataPath, const std::string& cachePath) {
    const AppFolders& now = current();
    // The new object is built in full before setCurrent() destroys the one that `now` refers to.
    setCurrent(AppFolders(dataPath.empty() ? now.data_ : dataPath, cachePath.empty() ? now.cache_ : cachePath));
}

std::string AppFolders::dataPath() const {
    ensureFolder(data_, dataFailureLogged_, "data");
    return data_;
}

std::string AppFolders::cachePath() const {
    ensureFolder(cache_, cacheFailureLogged_, "cache");
    return cache_;
}

void AppFolders::ensureFolder(const std::string& path, bool& failureLogged, const char* what) {
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return;
    fs::create_directories(path, ec);
    // Checked again because only a real folder at this path counts as success.
    if (!ec && fs::is_directory(path, ec)) return;
    if (failureLogged) return;
    // The flag belongs to this AppFolders object, so a newly installed one can log its own
    // failure.
    failureLogged = true;
    Log::error(std::string("Could not create the ") + what + " folder " + path + ": " +
               (ec ? ec.message() : std::string("a file of that name is in the way")));
}

}  // namespace vt
