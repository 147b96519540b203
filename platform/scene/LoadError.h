#pragma once
// One problem found in a scene, template or build list file: the file, the place in its JSON
// and the reason.
#include <cstddef>
#include <string>
#include <vector>

namespace vt {

struct LoadError {
    std::string file;
    // A JSON pointer to the offending value (/objects/3/components/1/speed); empty for the whole file.
    std::string place;
    std::string reason;
    // Where the text stops being JSON, for malformed files; 0 otherwise.
    int line = 0;
    int column = 0;

    // "file:line:column: reason" for malformed JSON, "file at /place: reason" otherwise.
    std::string text() const;
};

// A crafted file can hold an error in each of thousands of places: the log shows the first few
// and counts the rest in one line.
constexpr std::size_t kShownLoadErrors = 20;
std::vector<std::string> loadErrorLines(const std::vector<LoadError>& errors, std::size_t shown = kShownLoadErrors);
// Each of those lines as an error in the log.
void logLoadErrors(const std::vector<LoadError>& errors);

}  // namespace vt
