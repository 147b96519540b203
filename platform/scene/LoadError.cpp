/*
 * Turns load errors into lines of text, capped so that a badly broken file gives a short log.
 */
#include "platform/scene/LoadError.h"

#include "platform/core/Log.h"

namespace vt {

std::string LoadError::text() const {
    std::string out = file;
    // Lines count from 1, so 0 means there is no position to print.
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!place.empty()) out += " at " + place;
    return out + ": " + reason;
}

std::vector<std::string> loadErrorLines(const std::vector<LoadError>& errors, std::size_t shown) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < errors.size() && i < shown; ++i) lines.push_back(errors[i].text());
    if (errors.size() > shown) {
        // With 23 errors and 20 shown, the result has 21 lines, the last counting 3 more.
        const std::size_t more = errors.size() - shown;
        lines.push_back("\u2026 and " + std::to_string(more) + (more == 1 ? " more error" : " more errors") +
                        " in the same load");
    }
    return lines;
}

void logLoadErrors(const std::vector<LoadError>& errors) {
    for (const std::string& line : loadErrorLines(errors)) Log::error(line);
}

}  // namespace vt
