#pragma once
// The browser's share sheet: the Web Share API with the picture as a file, the subject, the text
// and the link, where the browser has it; elsewhere the picture is downloaded and the text and
// link go to the clipboard. The request's callback hears how it ended on a later frame.
#include "platform/services/ShareSheet.h"

#include <map>

namespace vt {

class MainThreadQueue;

class WebShareSheet : public ShareSheet {
public:
    static constexpr const char* kWebShare = "Web share";
    static constexpr const char* kDownload = "Download";

    explicit WebShareSheet(MainThreadQueue* queue) : queue_(queue) {}
    ~WebShareSheet() override;
    void share(ShareRequest request) override;
    // The page's answer to share request `id`.
    void finished(int id, ShareResult result, const std::string& target);

private:
    MainThreadQueue* queue_;
    std::map<int, ShareRequest::Callback> waiting_;
    int nextId_ = 0;
};

}  // namespace vt
