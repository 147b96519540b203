// The first level played in the window by a pointer on the steering buttons, as a player's
// finger would, with a screenshot at each stage checked from its pixels and from the scene:
//
//   1-start  the van on the road seen from behind as the countdown ends, the count at "0"
//   2-flags  straight through the first line of yellow flags: three taken, the count reads "3"
//   3-lane   steered left through the second line: six taken, the camera moved over with the van
//   4-wreck  steered on over into the first boulder, beside the lane at 138 m: the van is gone
//            and the camera keeps its offset to the wreck
//
// The shots are written under the test's data folder (level1/), or under the folder
// VANTREK_SCREENSHOT_DIR names.
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "presentation/CamFollow.h"
#include "run/Player.h"
#include "support/ContentWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::describe;
using test::ScreenPoint;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }
int spread(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The asphalt: a dark, cool grey (grass is green, the barriers red and white, the sky bright).
bool asphalt(Rgb c) { return brightness(c) > 55 && brightness(c) < 115 && spread(c) < 25 && c.b >= c.r; }
// The van's white roof, seen through its pale blue shield.
bool vanWhite(Rgb c) { return std::min({c.r, c.g, c.b}) > 130; }
// The charred wreck.
bool charred(Rgb c) { return brightness(c) < 75; }
// The count's digits.
bool yellowish(Rgb c) { return c.r > 180 && c.g > 140 && c.b < 90; }

// Most pixels of a small square around a point pass `test`.
bool patchIs(const RgbImage& image, ScreenPoint at, bool (*test)(Rgb)) {
    int pass = 0, all = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx, ++all) pass += test(image.pixel(at.x + dx, at.y + dy)) ? 1 : 0;
    return pass * 4 >= all * 3;
}

class Level1WindowTest : public test::ContentWindowTest {
protected:
    Level1WindowTest() : ContentWindowTest(kWidth, kHeight, "level1") {}
    void SetUp() override {
        provideGame();
        GameWindowOptions o = windowOptions();
        // Sound through SDL's disk driver into the test's folder: what the run asked of the
        // audio output is on its record.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (fs::path(folders.rootPath()) / "sound.raw").c_str(), 1);
        o.sound = true;
        o.contentFolder = VANTREK_CONTENT;
        openWindow(o);
        startAt("Level1");
    }

    Vec3 vanPosition() { return van()->transform().position(); }
    Vec3 cameraPosition() { return scene().find("MainCamera")->transform().position(); }

    // Frames of kDt, each after `before` and followed by `after`, until `before` says done or
    // `seconds` have passed. True when it said done.
    bool play(float seconds, const std::function<bool()>& before, const std::function<void()>& after) {
        for (float t = 0; t < seconds; t += kDt) {
            if (before()) return true;
            window.runFrame(kDt);
            after();
        }
        return false;
    }

    // The van seen from behind on the road: its roof at the lower middle of the picture, asphalt
    // on either side ahead of it and further down the road (beside the line of flags in the middle).
    void expectVanOnTheRoad(const RgbImage& shot) {
        ASSERT_NE(van(), nullptr);
        const ScreenPoint roof = project(van()->transform().transformPoint({0.25f, 0.85f, -0.6f}));
        ASSERT_TRUE(roof.visible);
        EXPECT_NEAR(roof.x, kWidth * 0.5f, kWidth * 0.1f) << "the van stays in the middle";
        EXPECT_GT(roof.y, kHeight / 2) << "below the horizon";
        EXPECT_TRUE(patchIs(shot, roof, vanWhite)) << "the van's roof at " << describe(shot, roof);
        const Vec3 p = vanPosition();
        for (const Vec3 road : {Vec3(p.x - 2.5f, 0, p.z + 6), Vec3(p.x + 2.5f, 0, p.z + 6), Vec3(2.5f, 0, p.z + 25)}) {
            const ScreenPoint at = project(road);
            ASSERT_TRUE(at.visible);
            EXPECT_GT(at.y, kHeight / 3);
            EXPECT_TRUE(patchIs(shot, at, asphalt)) << "the road at " << describe(shot, at);
        }
    }
};

TEST_F(Level1WindowTest, ScreenshotSeriesFromTheStartToTheWreck) {
    // The camera's offset to the van as the level places them; it should hold all the way.
    const Vec3 offset = cameraPosition() - vanPosition();
    const Vec3 cameraStart = cameraPosition();
    // How far the camera strays from where the offset puts it, in steps of its target's travel:
    // the camera may follow a step behind, no more.
    float worstLag = 0;
    const auto measureLag = [&](GameObject& target) {
        const float step = target.get<RigidBody>()->velocity().length() * kDt + 0.01f;
        worstLag = std::max(worstLag, (cameraPosition() - (target.transform().position() + offset)).length() / step);
    };
    const auto followingVan = [&] {
        if (GameObject* v = van()) measureLag(*v);
    };
    const auto stayOn = [&](float lane, float untilZ) {
        return [this, lane, untilZ] {
            steerFor(lane);
            return vanPosition().z > untilZ;
        };
    };

    // Once the countdown has gone (the van waits for its 3-2-1 and "GO!").
    play(
        3.9f, [] { return false; }, followingVan);
    EXPECT_EQ(scene().find("MainCamera")->get<CamFollow>()->followOffset(), offset);
    Text& count = *scene().find("Count")->get<Text>();
    EXPECT_EQ(count.text, "0");
    const RgbImage start = shoot("1-start");
    {
        SCOPED_TRACE("1-start");
        expectVanOnTheRoad(start);
    }

    // After the countdown, straight on through the first line of flags, across the middle of the road.
    ASSERT_TRUE(play(9, stayOn(0, 28), followingVan));
    Player& player = *van()->get<Player>();
    EXPECT_EQ(player.wallet.yellowFlags, 3);
    EXPECT_EQ(count.text, "3");
    for (const char* taken : {"YellowFlag1", "YellowFlag2", "YellowFlag3"}) {
        GameObject* flag = scene().find(taken);
        EXPECT_TRUE(!flag || flag->pendingDestroy()) << taken << " is still there";
    }
    EXPECT_NE(scene().find("YellowFlag4"), nullptr) << "the next line is untouched";
    const RgbImage flags = shoot("2-flags");
    {
        SCOPED_TRACE("2-flags");
        expectVanOnTheRoad(flags);
    }
    const Rect counter = rectOf("Count");
    int changed = 0;
    for (int y = int(counter.y); y < int(counter.y + counter.height); ++y)
        for (int x = int(counter.x); x < int(counter.x + counter.width); ++x)
            changed += yellowish(start.pixel(x, y)) != yellowish(flags.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(changed, 10) << "the count's digits changed on screen";
    EXPECT_GT(cameraPosition().z - cameraStart.z, 25) << "the camera came along";

    // Over to the left lane for the second line.
    ASSERT_TRUE(play(4, stayOn(-3, 51), followingVan));
    EXPECT_EQ(player.wallet.yellowFlags, 6);
    EXPECT_EQ(count.text, "6");
    EXPECT_LT(vanPosition().x, -2);
    EXPECT_LT(cameraPosition().x, -2) << "the camera moved over with the van";
    {
        SCOPED_TRACE("3-lane");
        expectVanOnTheRoad(shoot("3-lane"));
    }

    // On over to the left, where the first boulder stands beside the middle lane.
    ASSERT_TRUE(play(
        12,
        [&] {
            steerFor(-4.5f);
            return van() == nullptr;
        },
        followingVan))
        << "the van drove past the boulder";
    hold("");
    EXPECT_LE(worstLag, 1) << "the camera kept its offset to the van";
    EXPECT_EQ(scene().find("Player"), nullptr);
    GameObject* wreck = scene().findWithTag(CamFollow::kWreckTag);
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(wreck->get<RigidBody>(), nullptr) << "the death wreck, not the finish replacement";
    EXPECT_NEAR(wreck->transform().position().z, 137, 2) << "it lies at the boulder";

    // It tumbles on from the shove and comes to rest; the camera keeps its offset to it.
    worstLag = 0;
    play(
        1.5f, [] { return false; }, [&] { measureLag(*wreck); });
    EXPECT_LE(worstLag, 1) << "the camera kept its offset to the wreck";
    EXPECT_LT((cameraPosition() - (wreck->transform().position() + offset)).length(), 0.01f);

    const RgbImage end = shoot("4-wreck");
    const ScreenPoint body = project(wreck->transform().position());
    ASSERT_TRUE(body.visible);
    EXPECT_GT(body.y, kHeight / 2);
    EXPECT_NEAR(body.x, kWidth * 0.5f, kWidth * 0.1f) << "the wreck where the van was in the picture";
    EXPECT_TRUE(patchIs(end, body, charred)) << "the wreck at " << describe(end, body);
    EXPECT_EQ(count.text, "6") << "the count stays as it was";

    ASSERT_NE(window.audio(), nullptr);
    const MixerAudioOutput& audio = *window.audio();
    EXPECT_EQ(audio.record("yellow_flag").voicesStarted, 6) << "a chime for every flag";
    EXPECT_EQ(audio.record("van_crash").voicesStarted, 1) << "one crash, one death sound";
    EXPECT_EQ(audio.record("van_crash").mostVoices, 1);
}

}  // namespace
}  // namespace vt
