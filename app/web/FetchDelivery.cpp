/*
 * Posts outbox reports one batch at a time. The frame loop's tick reads a batch and hands it to
 * the page; the page answers through vantrek_delivery_done, which reaches finished on the current
 * object. That either removes the batch from the file or schedules a retry.
 */
#include "app/web/FetchDelivery.h"

#include "platform/core/Log.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/OutboxAnalytics.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// web-library.js
extern "C" void vantrek_fetch_post(const char* url, const char* body);

namespace {
// Not owned: the constructor sets it and the destructor clears it, so an answer that comes after
// destruction is dropped.
vt::FetchDelivery* current = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vantrek_delivery_done(int ok, const char* detail) {
    if (current) current->finished(ok != 0, detail ? detail : "");
}

namespace vt {

std::unique_ptr<FetchDelivery> FetchDelivery::start(const std::string& url, const std::string& dataFolder) {
    std::string error;
    if (!CollectorUrl::parse(url, error)) {
        Log::error("Analytics: " + error + "; reports stay in the outbox");
        return nullptr;
    }
    return std::unique_ptr<FetchDelivery>(new FetchDelivery(url, dataFolder));
}

FetchDelivery::FetchDelivery(std::string url, const std::string& dataFolder)
    : url_(std::move(url)), file_(OutboxAnalytics::outboxPath(dataFolder)) {
    current = this;
    Log::info("Analytics reports go to " + url_);
}

FetchDelivery::~FetchDelivery() {
    // A newer object may have taken over the pointer, which must then stay.
    if (current == this) current = nullptr;
}

void FetchDelivery::tick(double now) {
    now_ = now;
    if (posting_ || now < nextTry_) return;
    const OutboxFile::ReadResult batch = file_.read(settings_.batchSize);
    if (batch.entries.empty()) {
        nextTry_ = now + 1.0;  // new reports are looked for once a second
        return;
    }
    std::string body;
    // Keys of this batch alone, so that finished removes just what was posted.
    inFlight_.clear();
    for (const auto& e : batch.entries) {
        body += e.line + '\n';
        inFlight_.insert(e.key);
    }
    // Set before the call, so that an answer arriving during it is not overwritten.
    posting_ = true;
    vantrek_fetch_post(url_.c_str(), body.c_str());
}

void FetchDelivery::finished(bool acknowledged, const std::string& detail) {
    posting_ = false;
    if (!acknowledged) {
        if (!failing_)
            Log::warning("Analytics reports not delivered to " + url_ + " (" + detail +
                         "): they wait in the outbox and are sent again later");
        failing_ = true;
        const double first = static_cast<double>(settings_.firstRetry.count()) / 1000.0;
        const double most = static_cast<double>(settings_.maxRetry.count()) / 1000.0;
        // With a first retry of 1000 ms and a limit of 5000 ms the waits are 1, 2, 4, 5, 5
        // seconds; a success resets them.
        retry_ = retry_ <= 0 ? first : std::min(retry_ * 2, most);
        nextTry_ = now_ + retry_;
        return;
    }
    if (failing_) Log::info("Analytics reports delivered to " + url_ + " again");
    failing_ = false;
    retry_ = 0;
    std::string error;
    if (!file_.remove(inFlight_, error)) {
        Log::warning("Analytics outbox: delivered reports cannot be removed (" + error + ")");
        // The reports are still in the file and would be read again, so the longest wait spaces
        // out the repeats.
        nextTry_ = now_ + static_cast<double>(settings_.maxRetry.count()) / 1000.0;
        return;
    }
    delivered_ += inFlight_.size();
    inFlight_.clear();
    // This is the last tick's time, so the next tick already counts as due.
    nextTry_ = now_;  // the next batch at once
}

}  // namespace vt
