#pragma once
// The analytics service: every report becomes one line of the outbox file in the data folder,
// written by a thread of its own; with a collector, a second thread delivers the outbox.
// Reports carry the event, its values, the time, a session id drawn afresh for each run and the
// app version: nothing that names the player or the machine.
#include "platform/services/Analytics.h"
#include "platform/services/OutboxDelivery.h"
#include "platform/services/OutboxFile.h"
#include "platform/services/OutboxWriter.h"
#include "platform/services/ReportLine.h"
#include "platform/services/WarningRelay.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vt {

struct OutboxSettings {
    std::string folder;  // the data folder
    std::size_t queueCapacity = 256;
    std::size_t maxFileBytes = OutboxFile::kDefaultMaxBytes;
    // How long a scene change waits for the writer at most.
    std::chrono::milliseconds flushWait{100};
    DeliverySettings delivery;
};

class OutboxAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics-outbox.jsonl";
    static std::string outboxPath(const std::string& folder) { return folder + "/" + kFileName; }

    // Without a transport the reports stay in the outbox.
    explicit OutboxAnalytics(const OutboxSettings& settings, std::unique_ptr<CollectorTransport> transport = nullptr);
    // Writes what is queued and puts it on the device; stops delivery.
    ~OutboxAnalytics() override;

    void gameStarted(const std::string& level) override;
    void gameFinished(bool levelComplete, float score) override;

    // Waits (up to the settings' flushWait) until every report so far is in the file.
    bool flush();

    const std::string& sessionId() const { return session_; }
    const std::string& path() const { return file_->path(); }
    const OutboxDelivery* delivery() const { return delivery_.get(); }

    // For tests: the time stamped on reports.
    void setTimeSource(std::function<std::chrono::system_clock::time_point()> now) { now_ = std::move(now); }

private:
    void report(const AnalyticsReport& r);

    OutboxSettings settings_;
    std::string session_;
    std::uint64_t seq_ = 0;
    std::function<std::chrono::system_clock::time_point()> now_;
    WarningRelay relay_;
    std::shared_ptr<OutboxFile> file_;
    // Delivery is declared before the writer so that the writer, which wakes it, ends first.
    std::unique_ptr<OutboxDelivery> delivery_;
    std::unique_ptr<OutboxWriter> writer_;
};

}  // namespace vt
