// The forests seen from the follow camera: the pines whose crowns come between the camera and the
// van turn see-through, so the van shows through them in the picture, while their trunks and
// danger marks stay solid; with the fade taken away, the same crowns hide the van. Level 1's forest
// and the first forest of a level of each other look are driven close beside the trunks, under
// the crowns. The shots (each with the fade, without the crowns, and with
// them solid: the picture as it was before the fade) are written under the test's data folder
// (sight/), or under the folder VANTREK_SCREENSHOT_DIR names.
#include "app/sim/Autopilot.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/Mesh.h"
#include "platform/render/SightLine.h"
#include "presentation/VanInSight.h"
#include "support/ContentWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::describe;
using test::ScreenPoint;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The mean colour of a small square round a point.
Rgb around(const RgbImage& image, ScreenPoint at) {
    int r = 0, g = 0, b = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgb c = image.pixel(at.x + dx, at.y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {static_cast<std::uint8_t>(r / 25), static_cast<std::uint8_t>(g / 25), static_cast<std::uint8_t>(b / 25)};
}

class SightWindowTest : public test::ContentWindowTest {
protected:
    SightWindowTest() : ContentWindowTest(kWidth, kHeight, "sight") {}
    void start(const std::string& level) {
        provideGame();
        openWindow(windowOptions());
        startAt(level);
        sight = scene().find("MainCamera")->get<VanInSight>();
        ASSERT_NE(sight, nullptr) << level << "'s camera keeps the van in sight";
        low = sight->seeThrough;
    }

    // Points on the van's roof and rear, in its own axes, clear of its rack and its spare wheel.
    static std::vector<Vec3> bodyPoints() {
        std::vector<Vec3> out;
        for (const float x : {-0.25f, 0.05f, 0.25f})
            for (const float z : {-0.8f, -0.55f, 0.1f}) out.emplace_back(x, 0.88f, z);
        for (const float x : {-0.25f, 0.25f}) out.emplace_back(x, 0.35f, -1.01f);
        return out;
    }

    // The pines on the road whose crowns stand between the camera and the van's points, and where
    // those points are on the screen. A point counts as hidden behind a crown when the lines to it
    // and to points a little way round it all cross the crown, so that it lies well inside the
    // crown's outline in the picture.
    struct Hidden {
        std::vector<GameObject*> pines;
        std::vector<ScreenPoint> points;
        std::size_t behind = 0;  // the van's points behind any crown, well inside its outline or not
    };
    Hidden hiddenByCrowns() {
        Hidden h;
        GameObject* v = van();
        if (!v) return h;
        const Vec3 eye = CameraView::forScene(scene(), static_cast<float>(kWidth) / kHeight).position;
        const auto behind = [&eye](const GameObject& crown, Vec3 p) {
            const auto& parts = crown.children();
            return std::any_of(parts.begin(), parts.end(),
                               [&](const GameObject* part) { return SightLine::crosses(*part->get<Mesh>(), eye, p); });
        };
        // Where the picture shows the van, between steps.
        const DrawPose drawn = DrawPoses::of(scene())->pose(*v);
        for (const Vec3& local : bodyPoints()) {
            const Vec3 p = drawn.position + drawn.rotation * local;
            bool anyCrown = false, wellHidden = false;
            for (GameObject* pine : scene().findAllWithTag("Tree")) {
                const GameObject* crown = pine->findChild("Crown");
                if (!crown || !pine->findChild("DangerRing")) continue;  // the field pines
                if (!behind(*crown, p)) continue;
                anyCrown = true;
                if (std::find(h.pines.begin(), h.pines.end(), pine) == h.pines.end()) h.pines.push_back(pine);
                wellHidden = wellHidden ||
                             std::all_of(kAround.begin(), kAround.end(), [&](Vec3 d) { return behind(*crown, p + d); });
            }
            if (anyCrown) ++h.behind;
            const ScreenPoint at = project(p, 3);
            if (anyCrown && wellHidden && at.visible) h.points.push_back(at);
        }
        return h;
    }

    // Drives with the autopilot until the van is `z` metres on, the thumbs off the buttons.
    void driveTo(Autopilot& pilot, float z) {
        ASSERT_TRUE(runUntil(60, [&] {
            if (!van()) return true;
            if (van()->transform().position().z > z && !pilot.holdingLeft() && !pilot.holdingRight()) return true;
            pilot.drive(engine);
            return false;
        }));
        ASSERT_NE(van(), nullptr) << "the van did not make it to " << z << " m";
    }

    // At this frame the crowns that stand between the camera and the van have faded all the way,
    // and no pine's trunk or danger marks have faded at all. Returns the pines in the way.
    std::size_t checkFades(const Hidden& hidden, float z) {
        for (GameObject* pine : hidden.pines)
            for (const GameObject* part : pine->findChild("Crown")->children())
                EXPECT_NEAR(part->get<Mesh>()->opacity, low, 1e-3f) << pine->name() << " at " << z << " m";
        for (GameObject* pine : scene().findAllWithTag("Tree")) {
            GameObject* ring = pine->findChild("DangerRing");
            if (!ring) continue;  // the field pines: scenery the van never reaches
            for (const GameObject* part : {pine, pine->findChild("Band"), ring, ring->findChild("Inside")})
                EXPECT_EQ(part->get<Mesh>()->opacity, 1) << pine->name() << "/" << part->name() << " at " << z << " m";
        }
        return hidden.pines.size();
    }

    // Shoots the frame as drawn, then without the crowns (only their shadows left) and with them
    // solid. Where a solid crown would look plainly unlike the van (not where the van, in the
    // crown's shadow, is as dark as the crown), the faded picture looks more like the one without
    // the crowns than the one with them solid. Returns how many points told them apart.
    int shootThrough(const Hidden& hidden, const std::string& name) {
        const RgbImage faded = shoot(name);
        const auto redraw = [&](float seeThrough, const std::string& suffix) {
            sight->seeThrough = seeThrough;
            window.runFrame(0.0001f);
            return shoot(name + suffix);
        };
        const RgbImage bare = redraw(0, "-without-crowns");
        const RgbImage solid = redraw(1, "-without-fade");
        sight->seeThrough = low;
        int telling = 0;
        for (const ScreenPoint& at : hidden.points) {
            const Rgb f = around(faded, at), b = around(bare, at), s = around(solid, at);
            if (difference(s, b) < 60) continue;
            ++telling;
            EXPECT_LT(difference(f, b), difference(f, s))
                << "the van through a crown at " << describe(faded, at) << ", without the crown " << describe(bare, at)
                << ", with it solid " << describe(solid, at);
        }
        return telling;
    }

    VanInSight* sight = nullptr;
    float low = 0;
    static constexpr std::array<Vec3, 4> kAround = {Vec3(0.12f, 0, 0), Vec3(-0.12f, 0, 0), Vec3(0, 0.12f, 0),
                                                    Vec3(0, -0.12f, 0)};
};

TEST_F(SightWindowTest, TheVanShowsThroughThePinesOfLevel1sForest) {
    start("Level1");
    // The autopilot drives up to the forest; from there a thumb keeps the van 1.3 m left of the
    // middle, through the openings of the first two rows of pines (at 370 and 390 m) close beside
    // their trunks, under their crowns.
    Autopilot pilot;
    driveTo(pilot, 335);
    std::size_t crownsInTheWay = 0;
    bool shot = false;
    const bool through = runUntil(10, [&] {
        if (!van()) return true;
        const float z = van()->transform().position().z;
        if (z > 400) return true;
        const Hidden hidden = hiddenByCrowns();
        crownsInTheWay += checkFades(hidden, z);
        // The first time crowns hide a good part of the van, the picture shows it through them.
        if (!shot && hidden.points.size() >= 5) {
            shot = true;
            SCOPED_TRACE(z);
            EXPECT_GE(shootThrough(hidden, "forest"), 2) << "points where a solid crown hides the van";
        }
        steerFor(-1.3f);
        return false;
    });
    hold("");
    ASSERT_TRUE(through && van()) << "the van did not make it through the forest";
    EXPECT_TRUE(shot) << "no crown came between the camera and the van";
    EXPECT_GT(crownsInTheWay, 10u) << "frames with a crown in the way";
}

// A level of each other look, from its first row of pines on, a thumb keeping the van 1.3 m
// from a trunk of the middle opening (2 m off the middle), under the crowns; the fades are
// checked at every frame, and the pictures shot whenever the crowns hide more of the van than
// before. There the crowns cover only the van's edges, so the pictures are looked at rather than
// compared.
struct Forest {
    const char* level;
    const char* look;
    float firstRow, lastRow;
};

class SightLooksTest : public SightWindowTest, public ::testing::WithParamInterface<Forest> {};

TEST_P(SightLooksTest, ThePinesInTheWayFadeAndTheirHazardsNever) {
    const Forest f = GetParam();
    start(f.level);
    Autopilot pilot;
    driveTo(pilot, f.firstRow - 30);
    std::size_t crownsInTheWay = 0, mostHidden = 0;
    const bool through = runUntil(15, [&] {
        if (!van()) return true;
        const float z = van()->transform().position().z;
        if (z > f.lastRow + 5) return true;
        const Hidden hidden = hiddenByCrowns();
        crownsInTheWay += checkFades(hidden, z);
        if (hidden.behind > mostHidden) {
            mostHidden = hidden.behind;
            SCOPED_TRACE(z);
            shootThrough(hidden, std::string("forest-") + f.look);
        }
        steerFor(-0.7f);
        return false;
    });
    hold("");
    ASSERT_TRUE(through && van()) << "the van did not make it through the forest";
    EXPECT_GT(mostHidden, 0u) << "no crown came between the camera and the van";
    EXPECT_GT(crownsInTheWay, 0u) << "frames with a crown in the way";
}

INSTANTIATE_TEST_SUITE_P(Looks, SightLooksTest,
                         ::testing::Values(Forest{"Level5", "desert", 359, 399}, Forest{"Level10", "snow", 37, 77},
                                           Forest{"Level13", "night", 97, 137}),
                         [](const ::testing::TestParamInfo<Forest>& info) { return std::string(info.param.look); });

}  // namespace
}  // namespace vt
