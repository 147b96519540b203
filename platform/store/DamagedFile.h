#pragma once
// Damaged files are never deleted: they are renamed beside themselves to "<name>.damaged-<time>"
// so a player or a developer can still recover what they held.
#include <string>

namespace vt {

// "<path>.damaged-YYYYmmdd-HHMMSS", with "-2", "-3"... added when that name is taken.
std::string damagedFileName(const std::string& path);

// Renames path to damagedFileName(path); movedTo receives the new name, reason the failure.
bool moveDamagedAside(const std::string& path, std::string& movedTo, std::string& reason);

}  // namespace vt
