/*
 * Passes share requests to the page and matches its later answers to their callbacks by number.
 * share stores the callback under a new id, the page answers through vantrek_share_done, and
 * finished queues the callback.
 */
#include "app/web/WebShareSheet.h"

#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/AtomicFile.h"

#include <emscripten/emscripten.h>

// web-library.js
extern "C" void vantrek_browser_share(int id, const unsigned char* png, int pngSize, const char* name,
                                      const char* subject, const char* text, const char* url);

namespace {
// The sheet that shared last; it alone hears the page's answers.
vt::WebShareSheet* current = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vantrek_share_done(int id, int shared, const char* target) {
    if (current)
        current->finished(id, shared ? vt::ShareResult::Shared : vt::ShareResult::NotShared, target ? target : "");
}

namespace vt {

WebShareSheet::~WebShareSheet() {
    if (current == this) current = nullptr;
}

void WebShareSheet::share(ShareRequest request) {
    current = this;
    std::vector<std::uint8_t> png;
    std::string name;
    if (!request.files().empty()) {
        const std::string& path = request.files().front().path;
        std::string error;
        // "/cache/a.png" gives "a.png"; a path without a slash is kept whole, because npos + 1
        // wraps to 0.
        if (AtomicFile::readWhole(path, png, &error)) name = path.substr(path.find_last_of('/') + 1);
        else Log::warning("Share: the picture cannot be read (" + error + "); only the text is shared");
    }
    const int id = ++nextId_;
    // Stored before the page is called, so that an immediate answer finds it.
    waiting_[id] = request.callback();
    vantrek_browser_share(id, png.data(), static_cast<int>(png.size()), name.c_str(), request.subject().c_str(),
                          request.text().c_str(), request.url().c_str());
}

void WebShareSheet::finished(int id, ShareResult result, const std::string& target) {
    auto it = waiting_.find(id);
    // An unknown or already answered id is ignored, so a callback is queued at most once.
    if (it == waiting_.end()) return;
    ShareRequest::Callback callback = std::move(it->second);
    waiting_.erase(it);
    Log::info(std::string("Share ") + (result == ShareResult::Shared ? "sent by " + target : "closed"));
    if (callback && queue_) queue_->post([callback, result, target] { callback(result, target); });
}

}  // namespace vt
