// The run's record on the van's tiny road: what the van reports as it goes (flags, what hurt it,
// how it ended) and how far and how long it got, for the result screens to tell.
#include "run/VanRig.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/GameObject.h"
#include "run/Hazard.h"
#include "run/Player.h"
#include "run/RunStats.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// A van on a 60 m road with nothing in its way. Each test adds its own flags and obstacles after
// construction, when the record is already running.
struct Road {
    VanRig rig{VanRigOptions{.ground = true, .gravity = true, .mass = 0.17f}};
    RunStats* stats = nullptr;
    GameObject* finish = nullptr;

    Road() {
        GameObject& record = rig.scene().createObject("Record");
        stats = &record.add<RunStats>();
        finish = &rig.addTrigger("FinishLine", VanRig::kFinishTag, {0, 1, 60}, {20, 4, 1});
        stats->finishLine = Ref<GameObject>(finish);
        rig.body()->drag = 7;  // about 10 m/s, as on the levels
        VanRig::writeProgress(1, 0);
        // These frames let the van start up before the record begins; without begin() the clock
        // and the distance would stay at zero.
        rig.frames(5);
        stats->begin();
    }
    // Stops when the van is removed or after 2000 frames (40 s), so a van that never ends its run
    // fails the checks that follow and does not hang the test.
    void driveUntilGone(int frames = 2000) {
        for (int i = 0; i < frames && rig.van(); ++i) rig.frames();
    }
};

TEST(RunStats, ACrashIsToldByWhatItHitAndHowFarAndHowManyFlags) {
    Road road;
    road.rig.addTrigger("Flag1", VanRig::kYellowTag, {0, 0.5f, 8});
    road.rig.addTrigger("Flag2", VanRig::kYellowTag, {0, 0.5f, 14});
    // The box is 2 m deep, so its near face is at 29. The front of the van meets it while the
    // van's centre is still at about 28.5.
    GameObject& rock = road.rig.addSolid("Rock", VanRig::kDeadlyTags[0], {0, 0.5f, 30});
    Hazard& name = rock.add<Hazard>();
    // This name, and not the tag "Rock", is what the cause must tell.
    name.displayName = "a boulder";
    road.driveUntilGone();
    ASSERT_EQ(road.rig.van(), nullptr);
    EXPECT_EQ(road.stats->end(), RunStats::End::Crashed);
    EXPECT_EQ(road.stats->cause(), "a boulder");
    EXPECT_EQ(road.stats->flags(), 2);
    EXPECT_NEAR(road.stats->distance(), 28.5f, 1.0f) << "the van's centre stops a metre and a half short";
    EXPECT_NEAR(road.stats->roadLength(), 60.0f, 0.5f) << "from where the van set off";
    const double at = road.stats->elapsed();
    // Another second of frames after the crash must add nothing to the time.
    road.rig.frames(50);
    EXPECT_DOUBLE_EQ(road.stats->elapsed(), at) << "the clock stops with the run";
}

TEST(RunStats, HealthShotToNothingNamesWhatFiredLastAndAFinishNamesNothing) {
    struct Case {
        const char* name;
        const char* shooter;  // empty: no Hazard on it, the tag names it
        RunStats::End end;
        const char* cause;
    };
    // The second shooter carries no Hazard, so its tag has to serve as the cause.
    const Case cases[] = {{"drone", "a drone", RunStats::End::ShotDown, "a drone"},
                          {"untitled", "", RunStats::End::ShotDown, "Gun"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        GameObject& gun = road.rig.scene().createObject("Shooter");
        gun.setTag("Gun");
        if (*c.shooter) gun.add<Hazard>().displayName = c.shooter;
        // The two hits add up to 1200, more than the van's health, and both name the same shooter.
        DamageReceiver::hurt(*road.rig.vanObject(), DamageReceiver::Side::Van, 600, false, &gun);
        DamageReceiver::hurt(*road.rig.vanObject(), DamageReceiver::Side::Van, 600, false, &gun);
        road.rig.frames(2);
        EXPECT_EQ(road.rig.van(), nullptr);
        EXPECT_EQ(road.stats->end(), c.end);
        EXPECT_EQ(road.stats->cause(), c.cause);
    }
    // With no rock on the road the van drives through to the finish line.
    Road road;
    road.driveUntilGone();
    EXPECT_EQ(road.stats->end(), RunStats::End::Finished);
    EXPECT_EQ(road.stats->cause(), "");
    // The van touches the trigger's near face, at about 59.5, before its centre has covered the
    // whole road, so the distance has to be set to the full length at a finish.
    EXPECT_NEAR(road.stats->distance(), road.stats->roadLength(), 0.01f) << "a finish counts the whole road";
    EXPECT_GT(road.stats->elapsed(), 3.0);
}

TEST(RunStats, BeforeTheGoTheClockStandsAndTheStartFollowsTheVan) {
    VanRig rig;
    RunStats& stats = rig.scene().createObject("Record").add<RunStats>();
    VanRig::writeProgress(1, 0);
    // Half a second passes without begin(), and neither time nor distance may count it.
    rig.frames(25);
    EXPECT_FALSE(stats.begun());
    EXPECT_EQ(stats.elapsed(), 0);
    EXPECT_EQ(stats.distance(), 0) << "the road is measured from where the van sets off";
    stats.begin();
    rig.frames(50);
    // 50 frames of 0.02 s make 1 s; the 25 frames before begin() are left out.
    EXPECT_NEAR(stats.elapsed(), 1.0, 1e-4);
    EXPECT_GT(stats.distance(), 1.0f);
}

}  // namespace
}  // namespace vt
