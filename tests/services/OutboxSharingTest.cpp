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
    std::thread writer([&] {
        for (int n = 1; n <= kReports; ++n)
            writerSide.append({reportLine({"game_started", nlohmann::json::array({std::to_string(n)})},
                                          {"s", "v", static_cast<std::uint64_t>(n), std::chrono::system_clock::now()})},
                              false);
        done = true;
    });
    std::multiset<std::string> delivered;
    for (bool last = false; !last;) {
        last = done;
        std::set<std::string> keys;
        for (const auto& e : deliverySide.read(7).entries) keys.insert(e.key);
        std::string error;
        ASSERT_TRUE(deliverySide.remove(keys, error)) << error;
        delivered.insert(keys.begin(), keys.end());
        if (last && !deliverySide.read().entries.empty()) last = false;
    }
    writer.join();
    EXPECT_EQ(delivered.size(), static_cast<std::size_t>(kReports));
    EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()).size(), static_cast<std::size_t>(kReports));
}

}  // namespace
}  // namespace vt
