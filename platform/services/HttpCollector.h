#pragma once
// Posts report batches to a collector over HTTP or HTTPS (server certificates checked against the
// system's authorities). A 2xx answer acknowledges the batch; anything else is tried again later.
#include "platform/services/CollectorTransport.h"
#include "platform/services/CollectorUrl.h"

#include <memory>

namespace httplib {
class Client;
}

namespace vt {

class HttpCollector : public CollectorTransport {
public:
    explicit HttpCollector(CollectorUrl url);
    ~HttpCollector() override;

    PostResult post(const std::string& body) override;
    void cancel() override;
    std::string describe() const override { return url_.text(); }

private:
    CollectorUrl url_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace vt
