#pragma once
// The platform's share sheet: a request carries files, a subject, a text and a link; the sheet
// lets the player pick where it goes and reports, later and on the main thread, how it ended and
// the name of the app picked.
#include <functional>
#include <string>
#include <vector>

namespace vt {

enum class ShareResult { Unknown, Shared, NotShared };
// "Unknown", "Shared", "NotShared".
const char* shareResultName(ShareResult result);

class ShareRequest {
public:
    using Callback = std::function<void(ShareResult result, const std::string& target)>;

    // A file to attach; an empty MIME type lets the sheet tell from the file.
    ShareRequest& addFile(const std::string& path, const std::string& mimeType = {});
    ShareRequest& setSubject(const std::string& subject);
    ShareRequest& setText(const std::string& text);
    ShareRequest& setUrl(const std::string& url);
    ShareRequest& setCallback(Callback callback);

    struct File {
        std::string path;
        std::string mimeType;
    };
    const std::vector<File>& files() const { return files_; }
    const std::string& subject() const { return subject_; }
    const std::string& text() const { return text_; }
    const std::string& url() const { return url_; }
    const Callback& callback() const { return callback_; }

private:
    std::vector<File> files_;
    std::string subject_, text_, url_;
    Callback callback_;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Opens the sheet for the request.
    virtual void share(ShareRequest request) = 0;
};

}  // namespace vt
