#pragma once
// Shows a folder in the desktop's file manager through xdg-open, started directly (no shell, so
// no character of the path is ever read as a command) and not waited for.
#include <functional>
#include <string>

namespace vt {

// Opens `folder`; false with a reason when the opener could not be started.
using FolderOpener = std::function<bool(const std::string& folder, std::string& error)>;

bool openFolderWithXdgOpen(const std::string& folder, std::string& error);

}  // namespace vt
