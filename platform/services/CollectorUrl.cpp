/*
 * Splits the text of a collector address into scheme, host, port and target, and joins the first
 * three again for an HTTP client. Parsing runs from the outside in: length and characters first,
 * then the scheme, the target after the authority, the port and last the host. The first check
 * that fails ends it with a reason in error and no value, so a caller never gets a half-filled
 * address.
 */
#include "platform/services/CollectorUrl.h"

#include <algorithm>
#include <cctype>

namespace vt {

namespace {
constexpr std::size_t kMaxLength = 2048;

bool hostNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// A bracketed host is checked only for its characters, not for being a well-formed IPv6 address.
// The shortest one accepted has four characters, as in "[::]".
bool validHost(const std::string& host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 4 || host.back() != ']') return false;
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
    }
    if (host.front() == '.' || host.front() == '-' || host.back() == '-') return false;
    return std::all_of(host.begin(), host.end(), hostNameChar) && host.find("..") == std::string::npos;
}
}  // namespace

std::string CollectorUrl::origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<CollectorUrl> CollectorUrl::parse(const std::string& text, std::string& error) {
    // Messages quote at most 200 characters of the text, which keeps them readable for long input.
    const std::string quoted = "the collector URL '" + text.substr(0, 200) + "'";
    if (text.size() > kMaxLength) {
        error = "the collector URL is longer than " + std::to_string(kMaxLength) + " characters";
        return std::nullopt;
    }
    // From here on the text holds only the characters 0x21 to 0x7E, so no part can carry a line
    // break into a request or a log.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) {
            error = quoted + " holds a space, a control character or a non-ASCII character";
            return std::nullopt;
        }
    CollectorUrl url;
    const std::size_t sep = text.find("://");
    // Without "://" the scheme stays empty and is refused below, so sep + 3 is never computed from
    // npos.
    std::string scheme = sep == std::string::npos ? "" : text.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        error = quoted + " must start with http:// or https://";
        return std::nullopt;
    }
    url.scheme = scheme;
    const std::string rest = text.substr(sep + 3);
    const std::size_t pathStart = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, pathStart);
    if (pathStart != std::string::npos) {
        url.target = rest.substr(pathStart);
        if (url.target.find('#') != std::string::npos) {
            error = quoted + " must not have a #fragment";
            return std::nullopt;
        }
        // A request target must begin with a slash, so "?k=1" becomes "/?k=1".
        if (url.target.front() == '?') url.target = "/" + url.target;
    }
    if (authority.find('@') != std::string::npos) {
        error = quoted + " must not carry a user name or password";
        return std::nullopt;
    }
    // The port follows the last colon outside an IPv6 address's brackets.
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    std::string host = authority;
    url.port = scheme == "https" ? 443 : 80;
    // In "[::1]:8080" the last colon (5) lies after the bracket (4), so the port is 8080. In
    // "[::1]" it lies before it (2), and the scheme's default port stays.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        const std::string port = authority.substr(colon + 1);
        // At most five digits keeps std::stoi within int. An empty or non-numeric port becomes 0
        // and fails the range check.
        const bool digits = !port.empty() && port.size() <= 5 &&
                            std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int value = digits ? std::stoi(port) : 0;
        if (value < 1 || value > 65535) {
            error = quoted + " has the port '" + port + "': a number from 1 to 65535 was expected";
            return std::nullopt;
        }
        url.port = value;
    }
    if (!validHost(host)) {
        error = quoted + (host.empty() ? " names no host" : " has an invalid host '" + host + "'");
        return std::nullopt;
    }
    url.host = host;
    return url;
}

}  // namespace vt
