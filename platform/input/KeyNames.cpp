/*
 * Brings key names to one spelling and tests them against a fixed set. The test does not normalise
 * its argument, so callers must run normalize first: "Left Shift" is found only once it has become
 * "left shift".
 */
#include "platform/input/KeyNames.h"

#include <cctype>
#include <unordered_set>

namespace vt {

namespace {
const std::unordered_set<std::string>& keyNames() {
    // Built on the first call and shared by reference afterwards.
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> n;
        // Stepping through the letters relies on their codes being consecutive, as in ASCII.
        for (char c = 'a'; c <= 'z'; ++c) n.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) {
            n.insert(std::string(1, c));
            n.insert(std::string("[") + c + "]");  // keypad digits
        }
        for (int i = 1; i <= 15; ++i) n.insert("f" + std::to_string(i));
        for (const char* s :
             {"space",     "return",   "enter",      "escape",      "backspace", "tab",         "delete",
              "insert",    "home",     "end",        "page up",     "page down", "left",        "right",
              "up",        "down",     "left shift", "right shift", "left ctrl", "right ctrl",  "left alt",
              "right alt", "left cmd", "right cmd",  "caps lock",   "num lock",  "scroll lock", "print screen",
              "pause",     "menu",     "-",          "=",           "[",         "]",           ";",
              "'",         ",",        ".",          "/",           "\\",        "`",           "[+]",
              "[-]",       "[*]",      "[/]",        "[.]"})
            n.insert(s);
        return n;
    }();
    return names;
}
}  // namespace

std::string KeyNames::normalize(const std::string& name) {
    // Only the ends are trimmed, so a doubled space inside a name stays and makes it unknown. A
    // name of spaces alone ends up empty, which is no key.
    std::size_t begin = 0, end = name.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(name[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
    std::string out = name.substr(begin, end - begin);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool KeyNames::known(const std::string& normalizedName) { return keyNames().count(normalizedName) > 0; }

}  // namespace vt
