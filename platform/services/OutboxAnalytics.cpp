/*
 * Turns game events into numbered report lines and queues them for the writer, whose callback
 * wakes delivery when a transport was given. Without one, delivery_ stays null and the callback
 * does nothing. Reporting, flushing and destruction each call emit() on the relay that both
 * workers were given for their warnings.
 */
#include "platform/services/OutboxAnalytics.h"

#include "platform/core/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vt {

namespace {
// The float as the shortest decimal that reads back as the same float (0.1f is 0.1, not
// 0.100000001490116), so the line says what the game had.
nlohmann::json floatValue(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    // Nine significant digits are enough for any float. 0.1f stops at six, while 16777216 needs
    // eight, since seven read back as 16777220.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}
}  // namespace

OutboxAnalytics::OutboxAnalytics(const OutboxSettings& settings, std::unique_ptr<CollectorTransport> transport)
    : settings_(settings),
      session_(newSessionId()),
      now_([] { return std::chrono::system_clock::now(); }),
      file_(std::make_shared<OutboxFile>(outboxPath(settings.folder), settings.maxFileBytes)) {
    std::string error;
    // Done before delivery and the writer exist, so no line of this run can be taken for a torn
    // one.
    const long cut = file_->recoverTornLine(error);
    if (cut < 0) Log::warning("Analytics outbox " + file_->path() + " cannot be checked: " + error);
    if (cut > 0)
        Log::warning("Analytics outbox " + file_->path() + ": skipped a torn last line of " + std::to_string(cut) +
                     " bytes left by an interrupted write");
    if (transport) delivery_ = std::make_unique<OutboxDelivery>(file_, std::move(transport), settings.delivery, relay_);
    OutboxDelivery* delivery = delivery_.get();
    writer_ = std::make_unique<OutboxWriter>(file_, settings.queueCapacity, relay_, [delivery] {
        if (delivery) delivery->wake();
    });
}

OutboxAnalytics::~OutboxAnalytics() {
    // The writer goes first because its callback uses delivery's raw pointer; delivery then makes
    // its last pass, and the final emit comes after both have ended.
    writer_.reset();
    delivery_.reset();
    relay_.emit();
}

void OutboxAnalytics::gameStarted(const std::string& level) {
    report({"game_started", nlohmann::json::array({level})});
}

void OutboxAnalytics::gameFinished(bool levelComplete, float score) {
    // The third value is the event's extra properties, of which there are none.
    report({"game_finished", nlohmann::json::array({levelComplete, floatValue(score), nlohmann::json::object()})});
}

void OutboxAnalytics::report(const AnalyticsReport& r) {
    writer_->push(reportLine(r, {session_, VANTREK_VERSION, ++seq_, now_()}));
    relay_.emit();
}

bool OutboxAnalytics::flush() {
    const bool done = writer_->flush(settings_.flushWait);
    relay_.emit();
    return done;
}

}  // namespace vt
