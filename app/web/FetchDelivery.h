#pragma once
// Sends the analytics outbox to a collector with the browser's fetch, as the desktop's delivery
// thread does with its HTTP client: oldest reports first, in batches, each leaving the outbox
// only once the collector acknowledged it, a failed post tried again after a wait that doubles
// up to a limit. The frame loop drives it; a post never holds up a frame.
#include "platform/services/OutboxDelivery.h"
#include "platform/services/OutboxFile.h"

#include <memory>
#include <set>
#include <string>

namespace vt {

class FetchDelivery {
public:
    // Null, with the reason logged, when the URL is no http(s) collector.
    static std::unique_ptr<FetchDelivery> start(const std::string& url, const std::string& dataFolder);
    ~FetchDelivery();
    FetchDelivery(const FetchDelivery&) = delete;
    FetchDelivery& operator=(const FetchDelivery&) = delete;

    // Once a frame: starts the next post when one is due and none is under way.
    void tick(double now);
    // The page's answer to the post under way.
    void finished(bool acknowledged, const std::string& detail);

    std::uint64_t delivered() const { return delivered_; }

private:
    FetchDelivery(std::string url, const std::string& dataFolder);

    std::string url_;
    OutboxFile file_;
    DeliverySettings settings_;
    std::set<std::string> inFlight_;
    bool posting_ = false;
    bool failing_ = false;
    double nextTry_ = 0;
    double retry_ = 0;
    double now_ = 0;
    std::uint64_t delivered_ = 0;
};

}  // namespace vt
