#pragma once
// For tests: installs fresh, empty data and cache folders under the system's temporary folder
// (unique per instance) as the current app folders, and on destruction removes them and puts
// the previous folders back.
#include <string>

#include "platform/store/AppFolders.h"

namespace vt {

class ScopedAppFolders {
public:
    ScopedAppFolders();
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
