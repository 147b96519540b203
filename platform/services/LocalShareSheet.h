#pragma once
// The desktop's share sheet: a dialog over the game with the attached picture, the subject, the
// text and the link, and three ways out: "Copy text" puts the text and the link on the
// clipboard, "Open folder" shows the picture's folder in the file manager, "Cancel" shares
// nothing. The result reaches the request's callback on a later frame.
#include "platform/services/Clipboard.h"
#include "platform/services/FolderOpener.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/ShareSheet.h"

#include <memory>
#include <string>

namespace vt {

class MainThreadQueue;

// The names the sheet reports for the picked way out.
struct ShareTargets {
    static constexpr const char* kClipboard = "Clipboard";
    static constexpr const char* kFileManager = "File manager";
};

class ShareScreen : public ServiceScreen {
public:
    using Finish = std::function<void(ShareResult, const std::string& target)>;
    ShareScreen(ShareRequest request, std::shared_ptr<Clipboard> clipboard, FolderOpener opener, Finish finish);

    const char* kind() const override { return "share"; }
    void dismiss() override { cancel(); }

    const ShareRequest& request() const { return request_; }
    // The first attached file, shown as the thumbnail; empty when none.
    std::string picture() const;
    // The text as it goes to the clipboard: the message and the link.
    std::string clipboardText() const;

    // False when it failed; the dialog stays open and problem() says why.
    bool copyText();
    bool openFolder();
    void cancel();
    const std::string& problem() const { return problem_; }

private:
    void finish(ShareResult result, const std::string& target);

    ShareRequest request_;
    std::shared_ptr<Clipboard> clipboard_;
    FolderOpener opener_;
    Finish finish_;
    std::string problem_;
};

class LocalShareSheet : public ShareSheet {
public:
    LocalShareSheet(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                    std::shared_ptr<Clipboard> clipboard, FolderOpener opener = openFolderWithXdgOpen);
    void share(ShareRequest request) override;
    // The window swaps in the desktop's clipboard once it is open.
    void setClipboard(std::shared_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }

private:
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<ServiceScreens> screens_;
    std::shared_ptr<Clipboard> clipboard_;
    FolderOpener opener_;
};

}  // namespace vt
