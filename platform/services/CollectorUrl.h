#pragma once
// The address of an analytics collector: http:// or https://, a host, an optional port and a path.
#include <optional>
#include <string>

namespace vt {

struct CollectorUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // a name, an IPv4 address or a bracketed IPv6 address
    int port = 0;
    std::string target = "/";  // path and query

    // "scheme://host:port", what an HTTP client connects to.
    std::string origin() const;
    std::string text() const { return origin() + target; }

    // The URL, or nothing with a reason fit for the player ("... must start with http:// or https://").
    static std::optional<CollectorUrl> parse(const std::string& text, std::string& error);
};

}  // namespace vt
