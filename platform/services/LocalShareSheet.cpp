/*
 * Puts a share request on screen and reports how the player left it. Copying and opening the
 * folder try the outside action first and close the dialog only on success; a failure fills
 * problem_ and leaves it open for another try. Each exit ends in finish, whose callback posts the
 * result to the main-thread queue instead of calling the game directly.
 */
#include "platform/services/LocalShareSheet.h"

#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceTexts.h"

#include <filesystem>

namespace vt {

ShareScreen::ShareScreen(ShareRequest request, std::shared_ptr<Clipboard> clipboard, FolderOpener opener, Finish finish)
    : request_(std::move(request)),
      clipboard_(std::move(clipboard)),
      opener_(std::move(opener)),
      finish_(std::move(finish)) {}

std::string ShareScreen::picture() const {
    return request_.files().empty() ? std::string() : request_.files().front().path;
}

// Text "Look" and link "L" give "Look L"; when one of them is empty the other goes alone, without
// a stray space.
std::string ShareScreen::clipboardText() const {
    if (request_.url().empty()) return request_.text();
    if (request_.text().empty()) return request_.url();
    return request_.text() + " " + request_.url();
}

bool ShareScreen::copyText() {
    if (closed()) return false;
    std::string error;
    if (!clipboard_ || !clipboard_->setText(clipboardText(), error)) {
        problem_ = service_text::kCannotCopy + (clipboard_ ? error : std::string(service_text::kNoClipboard));
        return false;
    }
    finish(ShareResult::Shared, ShareTargets::kClipboard);
    return true;
}

bool ShareScreen::openFolder() {
    if (closed()) return false;
    const std::string file = picture();
    const std::string folder = file.empty() ? std::string() : std::filesystem::path(file).parent_path().string();
    // Preset because an empty folder or a missing opener skips the call below, which leaves no one
    // else to give a reason.
    std::string error = folder.empty() ? "nothing attached" : "no file manager";
    if (folder.empty() || !opener_ || !opener_(folder, error)) {
        problem_ = service_text::kCannotOpenFolder + error;
        return false;
    }
    finish(ShareResult::Shared, ShareTargets::kFileManager);
    return true;
}

void ShareScreen::cancel() {
    if (closed()) return;
    finish(ShareResult::NotShared, "");
}

void ShareScreen::finish(ShareResult result, const std::string& target) {
    close();
    if (finish_) finish_(result, target);
}

LocalShareSheet::LocalShareSheet(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                                 std::shared_ptr<Clipboard> clipboard, FolderOpener opener)
    : queue_(std::move(queue)),
      screens_(std::move(screens)),
      clipboard_(std::move(clipboard)),
      opener_(std::move(opener)) {}

void LocalShareSheet::share(ShareRequest request) {
    // Taken before the request is moved into the screen below.
    ShareRequest::Callback callback = request.callback();
    std::weak_ptr<MainThreadQueue> queue = queue_;
    auto finish = [callback, queue](ShareResult result, const std::string& target) {
        auto q = queue.lock();
        if (!callback || !q) return;
        q->post([callback, result, target] { callback(result, target); });
    };
    // The screen keeps the clipboard held at this moment; a later setClipboard affects only sheets
    // opened after it.
    screens_->open(std::make_shared<ShareScreen>(std::move(request), clipboard_, opener_, finish));
}

}  // namespace vt
