// Two users of one outbox that do not share a lock in memory, as the game and the headless
// runner on one data folder: one appends while the other delivers and removes, and no report
// is lost or removed twice.
#include "services/OutboxTestSupport.h"

#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace vt {
namespace {

TEST(OutboxSharing, AppendsAndRemovalsFromTwoOwnersLoseNothing) {
    ScopedAppFolders folders;
    const std::string path = folders.dataPath() + "/outbox.jsonl";
    constexpr int kReports = 400;
    OutboxFile writerSide(path), deliverySide(path);
    std::atomic<bool> done{false};
    // Each side tries again when the other kept the lock for longer than it waits, as the writer
    // and delivery threads do.
    std::thread writer([&] {
        for (int n = 1; n <= kReports; ++n) {
            const std::string line =
                reportLine({"game_started", nlohmann::json::array({std::to_string(n)})},
                           {"s", "v", static_cast<std::uint64_t>(n), std::chrono::system_clock::now()});
            while (writerSide.append({line}, false).busy) {}
        }
        done = true;
    });
    std::multiset<std::string> delivered;
    for (bool last = false; !last;) {
        last = done;
        const OutboxFile::ReadResult batch = deliverySide.read(7);
        if (batch.busy) {
            last = false;
            continue;
        }
        std::set<std::string> keys;
        for (const auto& e : batch.entries) keys.insert(e.key);
        std::string error;
        while (!deliverySide.remove(keys, error))
            ASSERT_NE(error.find("held by another process"), std::string::npos) << error;
        delivered.insert(keys.begin(), keys.end());
        if (last) {
            const OutboxFile::ReadResult rest = deliverySide.read();
            if (rest.busy || !rest.entries.empty()) last = false;
        }
    }
    writer.join();
    EXPECT_EQ(delivered.size(), static_cast<std::size_t>(kReports));
    EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()).size(), static_cast<std::size_t>(kReports));
}

}  // namespace
}  // namespace vt
