#pragma once
// Fills the numbered places of a text pattern: fillPattern("{0} m of {1} m", {"312", "1000"})
// gives "312 m of 1000 m". Every {n} with a value is replaced; a place without one stays as it is.
#include <initializer_list>
#include <string>

namespace vt {

inline std::string fillPattern(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string out = pattern;
    std::size_t n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace vt
