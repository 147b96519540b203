/*
 * Fills a share request through setters that return the request itself, so that calls can be
 * chained, and names share results as text. Files add up in call order, duplicates included, while
 * a second subject, text, link or callback replaces the first.
 */
#include "platform/services/ShareSheet.h"

namespace vt {

const char* shareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case ShareResult::Unknown: break;
    }
    return "Unknown";
}

ShareRequest& ShareRequest::addFile(const std::string& path, const std::string& mimeType) {
    files_.push_back({path, mimeType});
    return *this;
}
ShareRequest& ShareRequest::setSubject(const std::string& subject) {
    subject_ = subject;
    return *this;
}
ShareRequest& ShareRequest::setText(const std::string& text) {
    text_ = text;
    return *this;
}
ShareRequest& ShareRequest::setUrl(const std::string& url) {
    url_ = url;
    return *this;
}
ShareRequest& ShareRequest::setCallback(Callback callback) {
    callback_ = std::move(callback);
    return *this;
}

}  // namespace vt
