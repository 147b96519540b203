#include "platform/services/ServiceStoreWorker.h"

#include "platform/services/MainThreadQueue.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

ServiceStoreWorker::ServiceStoreWorker(std::shared_ptr<MainThreadQueue> queue,
                                       std::shared_ptr<LocalServicesStore> store, Mode mode)
    : queue_(std::move(queue)), store_(std::move(store)), mode_(mode) {
    if (mode_ == Mode::Inline) {
        store_->openNow();  // a Deferred store; one already open stays as it is
        return;
    }
    // A message reaches the log at the next frame (even while the worker waits on a lock), or at
    // the exit.
    store_->setReporter([relay = relay_, queue = queue_](LogLevel level, const std::string& message) {
        relay->post(level, message);
        queue->postFromWorker([relay] { relay->emit(); });
    });
    // A lock is waited for until the exit; then what is left is given up.
    store_->setWaitWhileLocked([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return !stopping_;
    });
    thread_ = std::thread([this] { loop(); });
    enqueue([](LocalServicesStore& s) { s.openNow(); });
}

ServiceStoreWorker::~ServiceStoreWorker() {
    finish();
    if (mode_ == Mode::Thread) {
        store_->setWaitWhileLocked(nullptr);
        store_->setReporter(nullptr);
    }
}

void ServiceStoreWorker::finish() {
    if (finished_) return;
    finished_ = true;
    if (mode_ == Mode::Thread) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    relay_->emit();
}

void ServiceStoreWorker::enqueue(Job job) {
    // Work is asked for on the main thread, as finish() runs there: after it, no thread is left.
    if (mode_ == Mode::Inline || finished_) {
        job(*store_);
        if (finished_) relay_->emit();  // no frame is left to pass its messages on
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void ServiceStoreWorker::waitIdle() {
    if (mode_ == Mode::Inline) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ServiceStoreWorker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything asked was done
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        // At exit a job still runs; a lock it meets is no longer waited for, and it fails with an
        // error of its own.
        job(*store_);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace vt
