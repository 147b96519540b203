#pragma once
// JSON pointers (RFC 6901) naming places in a file, for load errors: /objects/3/components/1/speed.
#include <cstddef>
#include <string>

namespace vt {

inline std::string jsonPlace(const std::string& parent, const std::string& key) {
    std::string out = parent + "/";
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

inline std::string jsonPlace(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

}  // namespace vt
