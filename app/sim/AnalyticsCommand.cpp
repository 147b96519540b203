/*
 * Prints the reports waiting in the analytics outbox to standard output, while damage and read
 * errors go to the log. Damaged lines alone still give 0; only a read error gives 1.
 */
#include "app/sim/AnalyticsCommand.h"

#include "platform/core/Log.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/services/OutboxFile.h"
#include "platform/store/AppFolders.h"

#include <cstdio>

namespace vt {

int printAnalyticsOutbox() {
    const OutboxFile file(OutboxAnalytics::outboxPath(AppFolders::current().dataPath()));
    const OutboxFile::ReadResult r = file.read();
    for (const auto& e : r.entries) std::printf("%s\n", e.line.c_str());
    std::fflush(stdout);
    if (r.damaged) {
        std::string places;
        for (const std::string& p : r.damagedPlaces) places += (places.empty() ? "" : ", ") + p;
        // The list of places can be shorter than the count: 12 damaged lines with 5 places end in
        // ", ...".
        Log::warning("Skipped " + std::to_string(r.damaged) + " damaged lines of the analytics outbox (" + places +
                     (r.damaged > r.damagedPlaces.size() ? ", ..." : "") + ")");
    }
    for (const std::string& e : r.errors) Log::error("Cannot read the analytics outbox: " + e);
    return r.errors.empty() ? 0 : 1;
}

}  // namespace vt
