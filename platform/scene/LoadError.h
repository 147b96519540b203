#pragma once
// One problem found in a scene, template or build list file: the file, the place in its JSON
// and the reason.
#include <string>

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

}  // namespace vt
