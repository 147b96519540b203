/*
 * Builds the cleaned name in one pass over the typed bytes, one UTF-8 sequence at a time, and
 * counts sequences rather than bytes towards the limit.
 */
#include "platform/services/ProfileName.h"

namespace vt {

namespace {
// The length of the UTF-8 sequence starting at s[i], or 0 when it is broken.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A sequence
    // running past the end counts as broken.
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}
}  // namespace

std::string cleanProfileName(const std::string& typed) {
    std::string out;
    int length = 0;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < typed.size() && length < kMaxProfileNameLength;) {
        const std::size_t n = sequenceLength(typed, i);
        if (n == 0) {
            ++i;
            // Only one byte is skipped, so a valid character right after a broken one is kept.
            continue;
        }
        const auto c = static_cast<unsigned char>(typed[i]);
        if (n == 1 && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
            // A space is held back until another character follows: " Al \t Bo" gives "Al Bo".
            pendingSpace = !out.empty();
        } else if (n == 1 && (c < 0x20 || c == 0x7F)) {
            // control characters are dropped
        } else {
            if (pendingSpace) {
                out += ' ';
                ++length;
                pendingSpace = false;
                if (length >= kMaxProfileNameLength) break;
            }
            out.append(typed, i, n);
            ++length;
        }
        i += n;
    }
    return out;
}

}  // namespace vt
