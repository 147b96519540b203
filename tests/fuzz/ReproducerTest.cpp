// The inputs kept for the fuzz targets (reproducers of what they found, and seeds) run through the
// same entries in the ordinary test build, so that what once broke stays mended.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vt {
namespace {

void sceneOnly(const uint8_t* data, std::size_t size) { fuzz::sceneText(data, size, 0); }
void sceneAndFrames(const uint8_t* data, std::size_t size) { fuzz::sceneText(data, size, 3); }

TEST(FuzzReproducers, EveryKeptInputRunsCleanly) {
    namespace fs = std::filesystem;
    struct Target {
        const char* folder;
        void (*run)(const uint8_t*, std::size_t);
    };
    const Target targets[] = {
        {"progress_reader", fuzz::progressReader}, {"scene_text", sceneOnly},
        {"scene_frames", sceneAndFrames},          {"build_list", fuzz::buildList},
        {"preference_file", fuzz::preferenceFile}, {"outbox_reader", fuzz::outboxReader},
        {"report_line", fuzz::reportLine},         {"services_store", fuzz::servicesStore},
    };
    int inputs = 0;
    for (const Target& t : targets) {
        const fs::path folder = fs::path(VANTREK_FIXTURES) / "fuzz" / t.folder;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            t.run(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace vt
