#pragma once
// How a batch of reports reaches a collector. Delivery holds one transport and calls it from its
// own thread; cancel() may come from another thread, to cut a call short at exit.
#include <string>

namespace vt {

struct PostResult {
    bool acknowledged = false;  // the collector has taken every report of the batch
    std::string detail;         // why not, for the log
};

class CollectorTransport {
public:
    virtual ~CollectorTransport() = default;
    // The body holds one report per line.
    virtual PostResult post(const std::string& body) = 0;
    virtual void cancel() {}
    // Where the reports go, for the log.
    virtual std::string describe() const = 0;
};

}  // namespace vt
