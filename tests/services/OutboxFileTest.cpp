// The outbox file itself: never read or written through a symbolic link, a backlog being drained
// from the rotated file is not pushed out by new reports, and a rotated file that cannot be read
// neither stops removals nor is replaced.
#include "services/OutboxTestSupport.h"

#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace vt {
namespace {

std::string line(int n) {
    return reportLine({"game_started", nlohmann::json::array({std::to_string(n)})},
                      {"s", "v", static_cast<std::uint64_t>(n), std::chrono::system_clock::now()});
}

std::vector<int> levels(const OutboxFile& file) {
    std::vector<int> out;
    for (const auto& e : file.read().entries)
        out.push_back(std::stoi((*parseReportLine(e.line))["values"][0].get<std::string>()));
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Removes the oldest `count` reports, as a delivered batch.
void deliver(OutboxFile& file, std::size_t count) {
    std::set<std::string> keys;
    for (const auto& e : file.read(count).entries) keys.insert(e.key);
    std::string error;
    ASSERT_TRUE(file.remove(keys, error)) << error;
}

TEST(OutboxFile, ALinkInPlaceOfEitherFileIsRefusedAndItsTargetLeftAlone) {
    for (const bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "the rotated file" : "the outbox");
        ScopedAppFolders folders;
        const std::string path = folders.dataPath() + "/outbox.jsonl";
        const std::string target = folders.dataPath() + "/notes.txt";
        const std::string notes = "my own notes\nsecond line\n";
        std::ofstream(target) << notes;
        OutboxFile file(path, 3 * (line(1).size() + 1));
        fs::create_symlink(target, rotated ? file.rotatedPath() : path);

        if (rotated) {
            // Up to twice the cap the outbox grows on; then it is full.
            for (int n = 1; n <= 6; ++n) ASSERT_TRUE(file.append({line(n)}, false).ok) << n;
            const OutboxFile::AppendResult full = file.append({line(7)}, false);
            EXPECT_FALSE(full.ok);
            EXPECT_NE(full.error.find("symbolic link"), std::string::npos) << full.error;
            const OutboxFile::ReadResult read = file.read();
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].find("symbolic link"), std::string::npos);
            deliver(file, 3);
            EXPECT_EQ(levels(file), range(4, 6));
        } else {
            const OutboxFile::AppendResult r = file.append({line(1)}, false);
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
            std::string error;
            EXPECT_TRUE(file.remove({"s:1"}, error)) << error;
        }
        EXPECT_EQ(test::fileText(target), notes);
        EXPECT_TRUE(fs::is_symlink(rotated ? file.rotatedPath() : path));
    }
}

// Ten reports a file. The rotated file is half delivered when the outbox fills again: the new
// reports go on in the outbox, and nothing is lost until both files together hold twice the cap.
TEST(OutboxFile, ABacklogBeingDeliveredIsNotPushedOutByNewReports) {
    ScopedAppFolders folders;
    const std::string path = folders.dataPath() + "/outbox.jsonl";
    OutboxFile file(path, 10 * (line(10).size() + 1));
    for (int n = 10; n < 30; ++n) ASSERT_TRUE(file.append({line(n)}, false).ok);
    ASSERT_EQ(levels(file), range(10, 29));
    deliver(file, 5);  // 10-14 are out; 15-19 still wait in the rotated file
    for (int n = 30; n < 35; ++n) {
        const OutboxFile::AppendResult r = file.append({line(n)}, false);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.rotatedAway, 0u);
    }
    EXPECT_EQ(levels(file), range(15, 34));

    // Twice the cap waits: now the oldest make way, and are counted.
    const OutboxFile::AppendResult over = file.append({line(35)}, false);
    ASSERT_TRUE(over.ok);
    EXPECT_EQ(over.rotatedAway, 5u);
    EXPECT_EQ(levels(file), range(20, 35));
}

TEST(OutboxFile, ARotatedFileThatCannotBeReadIsLeftAloneAndRemovalsGoOn) {
    struct Case {
        const char* what;
        std::function<void(const std::string& rotated)> spoil;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a file far larger than an outbox",
         [](const std::string& p) { std::ofstream(p) << std::string(std::size_t{64} * 1024, 'x') << "\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedAppFolders folders;
        const std::string path = folders.dataPath() + "/outbox.jsonl";
        OutboxFile file(path, 4 * (line(10).size() + 1));
        c.spoil(file.rotatedPath());
        const auto before = fs::symlink_status(file.rotatedPath()).type();
        for (int n = 10; n < 16; ++n) ASSERT_TRUE(file.append({line(n)}, false).ok);

        const OutboxFile::ReadResult read = file.read(4);
        EXPECT_EQ(read.errors.size(), 1u);
        ASSERT_EQ(read.entries.size(), 4u);
        deliver(file, 4);
        EXPECT_EQ(levels(file), range(14, 15)) << "the delivered reports left";
        // Past twice the cap there is no room: a clear refusal, the rotated file untouched.
        for (int n = 16; n < 22; ++n) file.append({line(n)}, false);
        const OutboxFile::AppendResult full = file.append({line(22)}, false);
        EXPECT_FALSE(full.ok);
        EXPECT_NE(full.error.find("is in the way"), std::string::npos) << full.error;
        EXPECT_EQ(fs::symlink_status(file.rotatedPath()).type(), before);
    }
}

}  // namespace
}  // namespace vt
