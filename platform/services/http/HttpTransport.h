#pragma once
// The HTTP client behind HttpCollector, built as a module of its own (libvantrek_http.so): it
// brings the HTTP and TLS libraries, several megabytes of them, into a process only when a
// collector is given. HttpCollector loads it and makes a transport with vantrek_http_transport.
#include "platform/services/CollectorTransport.h"

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace vt {

class HttpTransport : public CollectorTransport {
public:
    // `origin` is "scheme://host:port", `target` the path and query posted to.
    HttpTransport(const std::string& origin, std::string target, bool https);
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    PostResult post(const std::string& body) override;
    void cancel() override;
    std::string describe() const override { return origin_ + target_; }

private:
    std::string origin_, target_;
    bool https_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace vt

// What HttpCollector looks up in the module.
extern "C" vt::CollectorTransport* vantrek_http_transport(const char* origin, const char* target, bool https);
