#pragma once
// Installs fresh, empty data and cache folders under the system's temporary folder (unique per
// instance, named from the prefix) as the current app folders, and on destruction removes them
// and puts the previous folders back: for tests, and for replays played back on scratch folders.
#include <string>

#include "platform/store/AppFolders.h"

namespace vt {

class ScopedAppFolders {
public:
    explicit ScopedAppFolders(const std::string& prefix = "vantrek-test");
    ~ScopedAppFolders();
    ScopedAppFolders(const ScopedAppFolders&) = delete;
    ScopedAppFolders& operator=(const ScopedAppFolders&) = delete;

    std::string dataPath() const { return AppFolders::current().dataPath(); }
    std::string cachePath() const { return AppFolders::current().cachePath(); }
    // The folder holding both; removed as a whole at the end.
    const std::string& rootPath() const { return root_; }

private:
    AppFolders previous_;
    std::string root_;
};

}  // namespace vt
