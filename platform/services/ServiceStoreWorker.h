#pragma once
// The local services' store work, away from the frame's thread: the file is opened, read and
// written on a thread of its own, in the order asked, and each answer comes back through the
// main-thread queue at the start of a later frame. Another program holding the file locked makes
// that work wait (with one warning), never a frame. At exit what was asked is finished, except
// while the file stays locked: then each piece fails at once with an error of its own. The store's
// messages reach the log on the main thread, at the next frame or at the exit.
//
// The exit is finish(), which the executables call before they settle their exit status: the
// worker is also held by the activated game-services client, a static that would otherwise keep it
// running until the process's own teardown, past the log's.
//
// Inline (the tests' in-memory stores) runs the work at once on the caller's thread; its answers
// still come at the next frame, as the thread's would.
#include "platform/services/MainThreadQueue.h"
#include "platform/services/WarningRelay.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vt {

class LocalServicesStore;

class ServiceStoreWorker {
public:
    enum class Mode { Thread, Inline };

    // In Thread mode the store is opened on the worker (a Deferred one) before anything else.
    ServiceStoreWorker(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<LocalServicesStore> store, Mode mode);
    ~ServiceStoreWorker();
    ServiceStoreWorker(const ServiceStoreWorker&) = delete;
    ServiceStoreWorker& operator=(const ServiceStoreWorker&) = delete;

    // `work` runs with the store; `then` gets what it gave, on the main thread at a later frame.
    template <class Result>
    void run(std::function<Result(LocalServicesStore&)> work, std::function<void(Result)> then) {
        auto queue = queue_;
        enqueue([work = std::move(work), then = std::move(then), queue](LocalServicesStore& store) {
            Result result = work(store);
            if (then) queue->postFromWorker([then, result = std::move(result)]() mutable { then(std::move(result)); });
        });
    }
    void run(std::function<void(LocalServicesStore&)> work) { enqueue(std::move(work)); }

    // Waits until everything asked so far has run (tests).
    void waitIdle();

    // The exit: finishes what was asked (a lock is no longer waited for), stops the thread and
    // writes the store's last messages to the log, on the calling (main) thread. Work asked after
    // it runs at once on the caller's thread, failing at once on a lock. Once is enough; the
    // destructor calls it too.
    void finish();

private:
    using Job = std::function<void(LocalServicesStore&)>;
    void enqueue(Job job);
    void loop();

    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<LocalServicesStore> store_;
    Mode mode_;
    std::shared_ptr<WarningRelay> relay_ = std::make_shared<WarningRelay>();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool finished_ = false;  // main thread only
    std::thread thread_;
};

}  // namespace vt
