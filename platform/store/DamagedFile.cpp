/*
 * Picks an unused sibling name from the local time and renames the damaged file to it, reporting
 * failure through reason instead of throwing.
 */
#include "platform/store/DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vt {

std::string damagedFileName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken. A second move
    // at 10:15:30 ends in "-101530-2".
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found && n < 1000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool moveDamagedAside(const std::string& path, std::string& movedTo, std::string& reason) {
    movedTo = damagedFileName(path);
    std::error_code ec;
    fs::rename(path, movedTo, ec);
    if (!ec) return true;
    reason = ec.message();
    return false;
}

}  // namespace vt
