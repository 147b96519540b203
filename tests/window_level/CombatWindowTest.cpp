// The first level's fights as a player sees them in the window: the autopilot drives the run with
// the battery first and the drone second, and a screenshot is taken, and checked from its
// pixels, at three moments:
//
//   zombie-hit       a zombie close ahead under the van's gun, lit by its hit flash
//   battery-tracers  the battery's guns firing at the van in a covered lane
//   drone-tracers    the drone's tracer line from its muzzle down to the van, sparks where it hits
//
// The shots are written under the test's data folder (combat/), or under the folder
// VANTREK_SCREENSHOT_DIR names.
#include "app/sim/Autopilot.h"
#include "combat/DroneWeapon.h"
#include "platform/fx/HitFlash.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ShotLines.h"
#include "platform/fx/TrailEffect.h"
#include "platform/store/PreferenceStore.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"
#include "support/ContentWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace vt {
namespace {

using test::ScreenPoint;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// The mean brightness of a small square around a point.
int patchBrightness(const RgbImage& image, ScreenPoint at) {
    int sum = 0, n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx, ++n) sum += brightness(image.pixel(at.x + dx, at.y + dy));
    return sum / n;
}

// Some pixel within `radius` of a point passes `test`.
template <class Test>
bool anyPixelNear(const RgbImage& image, ScreenPoint at, int radius, Test test) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.x + dx, y = at.y + dy;
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(image.pixel(x, y))) return true;
        }
    return false;
}

// Sampled along a line on screen, the share of points that have a pixel passing `test` close by.
template <class Test>
float lineShows(const RgbImage& image, ScreenPoint a, ScreenPoint b, Test test) {
    int hits = 0;
    constexpr int kSamples = 12;
    for (int i = 1; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        ScreenPoint p;
        p.x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
        p.y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
        hits += anyPixelNear(image, p, 2, test) ? 1 : 0;
    }
    return static_cast<float>(hits) / (kSamples - 1);
}

// The drone's orange-red tracer and the battery's pale gold one, as drawn over the scenery.
bool droneTracer(Rgb c) { return c.r > 170 && c.r > c.g + 60 && c.g > c.b; }
bool spark(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 160; }
bool batteryTracer(Rgb c) { return c.r > 150 && c.g > 130 && c.r > c.b + 50; }

class CombatWindowTest : public test::ContentWindowTest {
protected:
    CombatWindowTest() : ContentWindowTest(kWidth, kHeight, "combat") {}
    void SetUp() override {
        provideGame();
        openWindow(windowOptions());
        // The first security group: the battery guards the first armed stretch, the drone the
        // second (the run-variant controller moves on from the stored counter as the level starts).
        engine.service<PreferenceStore>()->setInt(PreferenceKeys::NewLevelLaunched, 0);
        // The shots are looked for on screen: no first-run hint over them.
        engine.service<PreferenceStore>()->setInt(GameFeatureKeys::HintsEnabled, 0);
        SaveSystem::SavePlayer(PlayerData(1, 0));
        startAt("Level1");
    }

    // Seen well inside the picture, a few pixels in from its edges.
    ScreenPoint project(Vec3 p) { return ContentWindowTest::project(p, 3); }
};

TEST_F(CombatWindowTest, ZombieHitsBatteryAndDroneTracersShowOnScreen) {
    Autopilot pilot;
    // Each zombie's brightness on screen the last time it was seen unlit, to compare a flash with.
    std::map<std::string, int> unlit;
    bool zombieShot = false, batteryShot = false, droneShot = false;
    int droneFrames = 0;  // frames the drone has been firing: the shot is taken once it is in full flow
    for (float t = 0; t < 120 && !(zombieShot && batteryShot && droneShot); t += kDt) {
        pilot.drive(engine);
        window.runFrame(kDt);
        GameObject* v = van();
        ASSERT_NE(v, nullptr) << "the van was lost at " << t << " s";
        const Vec3 vanAt = v->transform().position();

        if (!zombieShot)
            for (const char* tag : {"Zombie1", "Zombie2", "Zombie3", "Zombie4"})
                for (GameObject* z : scene().findAllWithTag(tag)) {
                    const HitFlash* flash = z->get<HitFlash>();
                    const ScreenPoint at = project(z->transform().position());
                    // Close enough for a player to make out.
                    const bool close = (z->transform().position() - vanAt).length() < 25;
                    if (!flash || !at.visible || !close || zombieShot) continue;
                    if (flash->level() == 0) {
                        unlit[z->name()] = patchBrightness(window.capture(), at);
                    } else if (flash->level() > 0.5f * flash->strength && unlit.count(z->name())) {
                        const RgbImage shot = shoot("zombie-hit");
                        EXPECT_GT(patchBrightness(shot, at), unlit[z->name()] + 40)
                            << z->name() << " at (" << at.x << ", " << at.y << ") does not light up when hit";
                        zombieShot = true;
                    }
                }

        if (!batteryShot)
            for (ShotLines* lines : scene().findAllOfType<ShotLines>()) {
                if (lines->lines().size() < 2) continue;
                const RgbImage shot = shoot("battery-tracers");
                int shown = 0, seen = 0;
                for (const ShotLines::Line& line : lines->lines()) {
                    const ScreenPoint a = project(line.from), b = project(line.to);
                    if (!a.visible || !b.visible) continue;
                    ++seen;
                    shown += lineShows(shot, a, b, batteryTracer) > 0.5f ? 1 : 0;
                }
                EXPECT_GT(seen, 0) << "no battery tracer in the picture";
                EXPECT_GE(2 * shown, seen) << shown << " of " << seen << " battery tracers show";
                batteryShot = true;
                break;
            }

        if (!droneShot)
            for (DroneWeapon* drone : scene().findAllOfType<DroneWeapon>()) {
                if (!drone->isFiring || !drone->raycastOrigin || ++droneFrames < 10) continue;
                const Vec3 muzzle = drone->raycastOrigin->transform().position();
                // A tracer of this step's shot: from the muzzle to the van.
                GameObject* line = nullptr;
                for (TrailEffect* trail : scene().findAllOfType<TrailEffect>())
                    if (trail->object().name().rfind("DroneTracer", 0) == 0 &&
                        (trail->object().transform().position() - vanAt).length() < 3)
                        line = &trail->object();
                if (!line) continue;
                const ScreenPoint a = project(muzzle), b = project(line->transform().position());
                if (!a.visible || !b.visible) continue;
                const RgbImage shot = shoot("drone-tracers");
                // The impact: sparks bursting off the van, some of them clear of its body.
                int sparks = 0;
                if (const ParticleEffect* impact = drone->hitEffect.get())
                    for (const Particle& p : impact->particles())
                        if (const ScreenPoint at = project(p.position); at.visible)
                            sparks += anyPixelNear(shot, at, 1, spark) ? 1 : 0;
                EXPECT_GE(sparks, 3) << "the drone's impacts do not show";
                // Half of it at least: its end at the van lies within the van's blue shield bubble
                // whenever the van has more than 800 health.
                EXPECT_GE(lineShows(shot, a, b, droneTracer), 0.5f)
                    << "the tracer from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ") does not show";
                droneShot = true;
                break;
            }
    }
    EXPECT_TRUE(zombieShot) << "no zombie was hit in view";
    EXPECT_TRUE(batteryShot) << "the battery never fired";
    EXPECT_TRUE(droneShot) << "the drone never fired in view";
}

}  // namespace
}  // namespace vt
