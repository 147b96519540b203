#include "platform/services/OutboxDelivery.h"

#include "platform/store/FileLock.h"

#include <algorithm>

namespace vt {

OutboxDelivery::OutboxDelivery(std::shared_ptr<OutboxFile> file, std::unique_ptr<CollectorTransport> transport,
                               DeliverySettings settings, WarningRelay& relay)
    : file_(std::move(file)), transport_(std::move(transport)), settings_(settings), relay_(relay) {
    // A batch of zero would read no entries, which looks like an empty outbox, so nothing would be
    // sent.
    if (settings_.batchSize < 1) settings_.batchSize = 1;
    thread_ = std::thread([this] {
        run();
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    });
}

OutboxDelivery::~OutboxDelivery() {
    bool finished = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        draining_ = true;
        changed_.notify_all();
        finished = changed_.wait_for(lock, settings_.exitGrace, [&] { return finished_; });
        // Set before cancel(), so that deliverBatch() takes the cut post for an exit and not for a
        // failure to warn about.
        stopping_ = true;
        changed_.notify_all();
    }
    if (!finished) transport_->cancel();
    thread_.join();
}

void OutboxDelivery::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so that a wake cannot slip between the thread's check and its
        // sleep.
        newReports_ = true;
    }
    changed_.notify_all();
}

std::uint64_t OutboxDelivery::delivered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return delivered_;
}

void OutboxDelivery::waitFor(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    // wake() does not end this wait, since the condition ignores newReports_: new reports cannot
    // shorten the back-off.
    changed_.wait_for(lock, time, [&] { return stopping_ || draining_; });
}

void OutboxDelivery::run() {
    std::chrono::milliseconds retry = settings_.firstRetry;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || draining_ || newReports_; });
            if (stopping_) return;
            // Cleared before reading, so a report that arrives during the pass sets it again and
            // brings another pass.
            newReports_ = false;
        }
        // Send until the outbox is empty or a post fails; new reports written meanwhile are read
        // with the next batch. At exit, one such pass sends what the run left.
        bool failed = false;
        while (deliverBatch(failed)) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (draining_) return;
        }
        if (!failed) {
            retry = settings_.firstRetry;
            continue;
        }
        waitFor(retry);
        // With the defaults the waits are 1, 2, 4 and so on to 256 seconds, then 300.
        retry = std::min(retry * 2, settings_.maxRetry);
        std::lock_guard<std::mutex> lock(mutex_);
        newReports_ = true;  // try again whether or not anything new came
    }
}

bool OutboxDelivery::isDeliverer() {
    if (!deliverer_) {
        auto lock = std::make_unique<FileLock>(file_->path() + ".delivery.lock", true, std::chrono::milliseconds(0));
        // Without a lock file (it cannot be made) there is no one to share delivery with.
        if (!lock->busy()) deliverer_ = std::move(lock);
    }
    return deliverer_ != nullptr;
}

bool OutboxDelivery::deliverBatch(bool& failed) {
    // Another process delivers this outbox: it sends what this one writes, too.
    if (!isDeliverer()) {
        failed = true;
        return false;
    }
    std::string error;
    if (!acknowledged_.empty()) {
        if (!file_->remove(acknowledged_, error)) {
            failed = true;
            return false;
        }
        acknowledged_.clear();
    }
    const OutboxFile::ReadResult batch = file_->read(settings_.batchSize);
    if (batch.busy) {  // the writer tells of the lock
        failed = true;
        return false;
    }
    if ((!batch.errors.empty() || batch.damaged) && !readProblemTold_) {
        std::string what = batch.errors.empty() ? "" : batch.errors.front();
        if (batch.damaged)
            what += (what.empty() ? "" : "; ") + std::to_string(batch.damaged) +
                    " damaged lines skipped, the first at " + batch.damagedPlaces.front();
        relay_.post(LogLevel::Warning, "Analytics outbox: " + what);
        readProblemTold_ = true;
    }
    if (batch.entries.empty()) return false;

    std::string body;
    std::set<std::string> keys;
    for (const auto& e : batch.entries) {
        body += e.line + '\n';
        keys.insert(e.key);
    }
    const PostResult r = transport_->post(body);
    if (!r.acknowledged) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;  // cut short at exit: not a failure to tell of
    }
    if (!r.acknowledged) {
        if (!failing_)
            relay_.post(LogLevel::Warning, "Analytics reports not delivered to " + transport_->describe() + " (" +
                                               r.detail + "): they wait in the outbox and are sent again later");
        failing_ = true;
        failed = true;
        return false;
    }
    if (failing_) relay_.post(LogLevel::Info, "Analytics reports delivered to " + transport_->describe() + " again");
    failing_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivered_ += batch.entries.size();
    }
    if (!file_->remove(keys, error)) {
        // The collector has them: they are removed at the next try, and not sent again meanwhile.
        acknowledged_.insert(keys.begin(), keys.end());
        if (!removeProblemTold_)
            relay_.post(LogLevel::Warning, "Analytics outbox: delivered reports cannot be removed (" + error + ")");
        removeProblemTold_ = true;
        failed = true;
        return false;
    }
    return true;
}

}  // namespace vt
