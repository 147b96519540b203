#pragma once
// The last sound record read from the progress file, given again by later loads for as long as the
// file is untouched. The kernel reports every change to the file (a write in place, a rename over
// it, a removal) on a watch that is set before the read, so a load that finds no report since can
// skip the read. Without such watches (another system, or none left) every load reads the file.
#include <mutex>
#include <optional>
#include <string>

#include "storage/PlayerData.h"

namespace vt {

class ProgressReadCache {
public:
    static ProgressReadCache& shared();
    ~ProgressReadCache();

    // The record kept for path, when nothing has touched the file since it was read.
    std::optional<PlayerData> lookUp(const std::string& path);
    // Called just before path is read: from now on a change to the file is reported.
    void watch(const std::string& path);
    // What that read found; kept only when the watch is in place.
    void keep(const std::string& path, const PlayerData& data);
    void forget();

private:
    ProgressReadCache();
    // Takes the reports that came in; true when there were any.
    bool reportsWaiting();

    std::mutex mutex_;
    int notify_ = -1;
    int watch_ = -1;
    std::string watched_;
    bool valid_ = false;
    PlayerData data_;
};

}  // namespace vt
