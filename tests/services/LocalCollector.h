#pragma once
// A small HTTP collector for the delivery tests, on a free port of 127.0.0.1: it records every
// batch posted to /collect and answers with the statuses it is given, then 200.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vt::test {

class LocalCollector {
public:
    LocalCollector() {
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(delay_.load());
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(req.body);
            res.status = 200;
            if (!answers_.empty()) {
                res.status = answers_.front();
                answers_.pop_front();
            }
            res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalCollector() {
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    int port() const { return port_; }

    // Every answer comes this much later, as from a collector that has stopped answering.
    void answerAfter(std::chrono::milliseconds delay) { delay_ = delay; }
    void answerNext(std::vector<int> statuses) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.insert(answers_.end(), statuses.begin(), statuses.end());
    }
    std::vector<std::string> bodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    // Every line of every batch, in the order received.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const std::string& body : bodies()) {
            std::size_t start = 0;
            for (std::size_t end; (end = body.find('\n', start)) != std::string::npos; start = end + 1)
                out.push_back(body.substr(start, end - start));
        }
        return out;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::deque<int> answers_;
    std::atomic<std::chrono::milliseconds> delay_{std::chrono::milliseconds(0)};
};

}  // namespace vt::test
