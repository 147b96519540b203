#pragma once
// The second stage: sends the outbox to a collector from a thread of its own, oldest reports
// first, in batches. A batch leaves the outbox only once the collector acknowledged it; a failed
// post is tried again after a wait that doubles each time, up to a limit. Reports left at exit
// wait in the outbox for the next run. A collector may see a report twice (an acknowledgement
// lost on the way); the report's session and sequence number name it. Reports acknowledged but
// not yet removed (the file could not be rewritten) are not sent again while this run lasts.
//
// One process delivers a data folder's outbox at a time: the one holding the delivery lock beside
// it. Another finds it taken, leaves delivery to the holder and tries to take over now and then.
#include "platform/services/CollectorTransport.h"
#include "platform/services/OutboxFile.h"
#include "platform/services/WarningRelay.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace vt {

class FileLock;

struct DeliverySettings {
    std::size_t batchSize = 50;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds maxRetry{300000};
    // At exit, how long delivery may go on sending what is left before it is cut short.
    std::chrono::milliseconds exitGrace{1000};
};

class OutboxDelivery {
public:
    OutboxDelivery(std::shared_ptr<OutboxFile> file, std::unique_ptr<CollectorTransport> transport,
                   DeliverySettings settings, WarningRelay& relay);
    // Sends what is left (within the exit grace, unless a post fails), else cuts the post under way
    // short; stops the thread.
    ~OutboxDelivery();
    OutboxDelivery(const OutboxDelivery&) = delete;
    OutboxDelivery& operator=(const OutboxDelivery&) = delete;

    // New reports are in the outbox (any thread).
    void wake();

    // Reports acknowledged so far (for tests and the exit summary).
    std::uint64_t delivered() const;

private:
    void run();
    // Posts one batch; false when there was nothing to send or the post failed.
    bool deliverBatch(bool& failed);
    // Takes the delivery lock if no other process holds it; true while this process holds it.
    bool isDeliverer();
    // Waits the time, or until the exit.
    void waitFor(std::chrono::milliseconds time);

    std::shared_ptr<OutboxFile> file_;
    std::unique_ptr<CollectorTransport> transport_;
    DeliverySettings settings_;
    WarningRelay& relay_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool draining_ = false;  // the exit: one last pass, then stop
    bool stopping_ = false;  // stop now
    bool finished_ = false;
    bool newReports_ = true;  // a previous run may have left reports
    std::uint64_t delivered_ = 0;

    // Delivery thread only.
    std::set<std::string> acknowledged_;   // delivered, still to be removed from the file
    std::unique_ptr<FileLock> deliverer_;  // held while this process is the one delivering
    bool failing_ = false;
    bool readProblemTold_ = false;
    bool removeProblemTold_ = false;

    std::thread thread_;
};

}  // namespace vt
