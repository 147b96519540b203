#include "app/web/WebShareSheet.h"

#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/AtomicFile.h"

#include <emscripten/emscripten.h>

namespace {
vt::WebShareSheet* current = nullptr;

// Answers through vantrek_share_done: 1 shared, 0 not shared (the player closed the sheet), with
// the way it went out.
EM_JS(void, browserShare,
      (int id, const unsigned char* png, int pngSize, const char* name, const char* subject, const char* text,
       const char* url),
      {
          const done = (shared, target) = > {
              const size = lengthBytesUTF8(target) + 1;
              const out = _malloc(size);
              stringToUTF8(target, out, size);
              _vantrek_share_done(id, shared ? 1 : 0, out);
              _free(out);
          };
          const bytes = HEAPU8.slice(png, png + pngSize);
          const title = UTF8ToString(subject), message = UTF8ToString(text), link = UTF8ToString(url);
          const files = pngSize > 0 ? [new File([bytes], UTF8ToString(name),
                                                {
                                                    type:
                                                        "image/png"
                                                })]
                                    : [];
          const data = {title : title, text : message, url : link || undefined, files : files};
          const fallback = () = > {
              if (pngSize > 0) {
                  const a = document.createElement("a");
                  a.href = URL.createObjectURL(new Blob([bytes], {
                      type:
                          "image/png"
                  }));
                  a.download = UTF8ToString(name);
                  document.body.appendChild(a);
                  a.click();
                  setTimeout(() = >
                                  {
                                      URL.revokeObjectURL(a.href);
                                      a.remove();
                                  },
                             1000);
              }
              const words = [ message, link ].filter((s) = > s).join(" ");
              const copied = navigator.clipboard && words ? navigator.clipboard.writeText(words) : Promise.resolve();
              copied.then(() = > done(true, "Download"), () = > done(pngSize > 0, "Download"));
              const page = Module["vantrekPage"];
              if (page) page.tell("shared", "The picture was downloaded and the text copied");
          };
          if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
              navigator.share(data).then(() = > done(true, "Web share"),
                                         (e) = > e&& e.name == = "AbortError" ? done(false, "") : fallback());
          } else {
              fallback();
          }
      });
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
        if (AtomicFile::readWhole(path, png, &error)) name = path.substr(path.find_last_of('/') + 1);
        else Log::warning("Share: the picture cannot be read (" + error + "); only the text is shared");
    }
    const int id = ++nextId_;
    waiting_[id] = request.callback();
    browserShare(id, png.data(), static_cast<int>(png.size()), name.c_str(), request.subject().c_str(),
                 request.text().c_str(), request.url().c_str());
}

void WebShareSheet::finished(int id, ShareResult result, const std::string& target) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    ShareRequest::Callback callback = std::move(it->second);
    waiting_.erase(it);
    Log::info(std::string("Share ") + (result == ShareResult::Shared ? "sent by " + target : "closed"));
    if (callback && queue_) queue_->post([callback, result, target] { callback(result, target); });
}

}  // namespace vt
