#pragma once
// Where the app keeps its files: a persistent data folder (progress, preferences) and a
// temporary cache folder. On Linux these follow the XDG base directories; the environment
// variables VANTREK_DATA_DIR and VANTREK_CACHE_DIR, or code (command-line options), override them.
#include <string>

namespace vt {

class AppFolders {
public:
    AppFolders(const std::string& dataPath, const std::string& cachePath);

    // $VANTREK_DATA_DIR, else $XDG_DATA_HOME/vantrek, else ~/.local/share/vantrek;
    // $VANTREK_CACHE_DIR, else $XDG_CACHE_HOME/vantrek, else ~/.cache/vantrek.
    static AppFolders fromEnvironment();

    // The process-wide folders; fromEnvironment() until something is installed.
    static const AppFolders& current();
    static void setCurrent(AppFolders folders);
    // Replaces the current folders' paths; an empty text keeps that folder as it is.
    static void overrideCurrent(const std::string& dataPath, const std::string& cachePath);

    // The folder paths without a trailing slash. A missing folder is created (again, should it
    // vanish while the app runs); a failure is logged once and the path is returned all the same.
    std::string dataPath() const;
    std::string cachePath() const;
    // The data folder's path as it is, without making sure the folder is there: for looking only.
    const std::string& dataPathAsIs() const { return data_; }

private:
    static void ensureFolder(const std::string& path, bool& failureLogged, const char* what);

    std::string data_;
    std::string cache_;
    mutable bool dataFailureLogged_ = false;
    mutable bool cacheFailureLogged_ = false;
};

}  // namespace vt
