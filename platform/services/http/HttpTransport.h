#pragma once
// The HTTP client behind HttpCollector, built as a module of its own (libvantrek_http.so): it
// brings the HTTP and TLS libraries, several megabytes of them, into a process only when a
// collector is given. HttpCollector loads it and makes a transport with vantrek_http_transport.
//
// A collector is outside the game's control, so what it can make a post cost is bounded: the
// answer's body is read up to kMaxAnswerBytes (the status is all that counts), a connection that
// takes in more than a sound answer needs (headers without end) is cut, and a post that has not
// finished within its deadline, however slowly the collector trickles, is cut off.
#include "platform/services/CollectorTransport.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace vt {

class HttpTransport : public CollectorTransport {
public:
    static constexpr std::size_t kMaxAnswerBytes = 4096;

    // `origin` is "scheme://host:port", `target` the path and query posted to.
    HttpTransport(const std::string& origin, std::string target, bool https, std::chrono::milliseconds deadline);
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    PostResult post(const std::string& body) override;
    void cancel() override;
    std::string describe() const override { return origin_ + target_; }

private:
    std::string origin_, target_;
    bool https_;
    std::chrono::milliseconds deadline_;
    std::atomic<int> socket_{-1};  // the connection of the post under way, for its guard
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace vt

// What HttpCollector looks up in the module; the deadline is in milliseconds.
extern "C" vt::CollectorTransport* vantrek_http_transport(const char* origin, const char* target, bool https,
                                                          long long deadlineMs);
