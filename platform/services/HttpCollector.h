#pragma once
// Posts report batches to a collector over HTTP or HTTPS (server certificates checked against the
// system's authorities). A 2xx answer acknowledges the batch; anything else is tried again later.
// The client lives in a module (platform/services/http) loaded at the first collector made, so
// that a run without one never maps the HTTP and TLS libraries; when the module cannot be
// loaded, every post fails with the reason and the reports stay in the outbox.
#include "platform/services/CollectorTransport.h"
#include "platform/services/CollectorUrl.h"

#include <chrono>
#include <memory>
#include <string>

namespace vt {

class HttpCollector : public CollectorTransport {
public:
    // A post that has not had its whole answer within `deadline` fails, and is tried again later.
    static constexpr std::chrono::milliseconds kDefaultDeadline{30000};

    explicit HttpCollector(CollectorUrl url, std::chrono::milliseconds deadline = kDefaultDeadline);
    ~HttpCollector() override;

    PostResult post(const std::string& body) override;
    void cancel() override;
    std::string describe() const override { return url_.text(); }

private:
    CollectorUrl url_;
    std::unique_ptr<CollectorTransport> client_;
    std::string missing_;  // why there is no client
};

}  // namespace vt
