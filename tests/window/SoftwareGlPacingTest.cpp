// Where software GL's pacing flushes the view: once, after the draw that queues half the view's
// vertex work, a long run cut there when both pieces keep enough instances; the sky and the
// offsets of the runs as they were.
#include "app/window/SoftwareGlPacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

MeshRun run(int shape, std::size_t first, std::size_t count, std::size_t indices = 36,
            DrawState state = DrawState::Opaque) {
    MeshRun r;
    r.state = state;
    r.shape = shape;
    r.first = first;
    r.count = count;
    r.indices = indices;
    return r;
}

MeshRun sky() {
    MeshRun r;
    r.state = DrawState::Sky;
    return r;
}

// "shape:first+count" per run, "|" after the one that flushes.
std::string layout(const std::vector<MeshRun>& runs) {
    std::string out;
    for (const MeshRun& r : runs) {
        if (!out.empty()) out += " ";
        out += r.state == DrawState::Sky
                   ? "sky"
                   : std::to_string(r.shape) + ":" + std::to_string(r.first) + "+" + std::to_string(r.count);
        if (r.flushAfter) out += "|";
    }
    return out;
}

TEST(SoftwareGlPacingTest, TheViewIsFlushedOnceWhereHalfItsVertexWorkIsQueued) {
    const struct {
        const char* what;
        std::vector<MeshRun> runs;
        std::string want;
    } cases[] = {
        {"a long run is cut in the middle", {run(0, 0, 1000), sky()}, "0:0+500| 0:500+500 sky"},
        {"the cut keeps the run's offset", {run(2, 10, 100), sky()}, "2:10+50| 2:60+50 sky"},
        {"a piece under 32 instances leaves the run whole", {run(0, 0, 100), run(1, 0, 40)}, "0:0+100| 1:0+40"},
        {"work is counted in indices, not instances",
         {run(0, 0, 10, 1000), run(1, 0, 100, 36), sky(), run(1, 100, 100, 36, DrawState::SeeThrough)},
         "0:0+10| 1:0+100 sky 1:100+100"},
        {"the sky carries no work", {sky(), run(0, 0, 64)}, "sky 0:0+32| 0:32+32"},
        {"nothing but the sky is never flushed", {sky()}, "sky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MeshRun> runs = c.runs;
        SoftwareGlPacing::cutInHalf(runs);
        EXPECT_EQ(layout(runs), c.want);
    }
}

}  // namespace
}  // namespace vt
