// The runner's replays end to end: a run recorded by vantrek-sim plays back with --replay to the
// same summary; a damaged file, a changed one and a wrong use of the options each get their own
// exit status and message; `replays` lists the folder.
#include "replay/ReplayBytes.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vt {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ReplayCommand, PlaysARecordedRunBackToTheSameSummary) {
    test::TempFolder t;
    const std::string folders = " --data-dir " + t.path() + "/data --cache-dir " + t.path() + "/cache --quiet";
    const std::string file = t.path() + "/run.vtr";
    const auto run = test::runSim("--content " VANTREK_CONTENT
                                  " --scene Level2 --autopilot --seconds 120 --flag-layout 2"
                                  " --summary - --record " +
                                  file + folders);
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_NE(run.out.find("\"finished\":true"), std::string::npos) << run.out;

    // Played on folders of its own: the run's data folder is another one, left as it is.
    const auto played =
        test::runSim("--content " VANTREK_CONTENT " --replay " + file + " --data-dir " + t.path() + "/other --quiet");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.out, run.out);

    const auto listed = test::runSim("replays --data-dir " + t.path() + "/data");
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("\"best\":true"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"scene\":\"Level2\""), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"end\":\"finished\""), std::string::npos) << listed.out;

    // Cut short: refused as damaged (1). Changed and sealed again: played, and told apart (4).
    std::string bytes = readAll(file);
    writeAll(t.path() + "/short.vtr", bytes.substr(0, bytes.size() / 2));
    const auto damaged =
        test::runSim("--content " VANTREK_CONTENT " --replay " + t.path() + "/short.vtr" + folders, true);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.out.find("damaged: its checksum does not match"), std::string::npos) << damaged.out;

    // The outcome's last byte is the progress record's flag count: one more bit there.
    bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x01);
    std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    const std::uint32_t crc = crc32Of(raw.data(), raw.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
    writeAll(t.path() + "/changed.vtr", bytes);
    const auto changed =
        test::runSim("--content " VANTREK_CONTENT " --replay " + t.path() + "/changed.vtr" + folders, true);
    EXPECT_EQ(changed.status, 4);
    EXPECT_NE(changed.out.find("does not play back as it was recorded: the progress record it left differs"),
              std::string::npos)
        << changed.out;

    const auto mixed = test::runSim("--replay " + file + " --autopilot", true);
    EXPECT_GT(mixed.status, 100);
    EXPECT_NE(mixed.out.find("excludes"), std::string::npos) << mixed.out;
}

}  // namespace
}  // namespace vt
