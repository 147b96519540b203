/*
 * Runs the camera and the followers in a small live scene where the test moves or removes the van
 * between frames. The typed tests put the same three rules to five behaviour types: keep the
 * starting offset, stay put once the van is gone, and warn once if it was never there. The plain
 * tests cover what differs between types: running per frame or per physics step, ignoring the
 * wreck, asking for the death sound, and removing the own object. The last one loads the fields
 * from scene text.
 */
#include "FollowScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "presentation/CamFollow.h"
#include "presentation/ChasePlayerTrigger.h"
#include "presentation/EffectFollowPlayer.h"
#include "presentation/FollowPlayer.h"
#include "presentation/NullPlayer.h"
#include "presentation/Zfollow.h"

namespace vt {
namespace {

// What the camera and the four followers share: the offset measured at start, kept while the van
// exists, and staying put once it is gone.
template <class T>
class FollowerTest : public ::testing::Test {
protected:
    static constexpr Vec3 kStart{1, 3, -6};

    // Call this before the first frame: the behaviour starts in that frame and measures its offset
    // from kStart. With withVan false the player reference stays empty, which stands for a van
    // already gone. position() reads through followerObject, so it may be used only after this
    // call.
    T& follower(bool withVan = true) {
        GameObject& o = s.object("Follower", kStart);
        followerObject = &o;
        T& f = o.add<T>();
        if (withVan) f.player = s.van;
        return f;
    }
    Vec3 position() const { return followerObject->transform().position(); }

    FollowScene s;
    GameObject* followerObject = nullptr;
};

using Followers = ::testing::Types<CamFollow, Zfollow, ChasePlayerTrigger, EffectFollowPlayer, FollowPlayer>;
TYPED_TEST_SUITE(FollowerTest, Followers);

// The offset is (1, 3, -6) minus (0, 0.5, 0), so (1, 2.5, -6). With the van at (2, 0.5, 10) the
// follower belongs at (3, 3, 4), wherever it was put by hand in between. Members are reached
// through this-> because the base class depends on the type parameter.
TYPED_TEST(FollowerTest, KeepsTheOffsetMeasuredAtStartWhileTheVanExists) {
    TypeParam& f = this->follower();
    this->s.frames();
    expectNear(f.followOffset(), this->kStart - FollowScene::kVanStart);

    this->s.moveVan({2, 0.5f, 10});
    // Moved by hand: the offset is not measured again, so the next frame puts it back.
    this->followerObject->transform().setPosition({50, 50, 50});
    this->s.frames();
    expectNear(this->position(), Vec3(2, 0.5f, 10) + f.followOffset());

    this->s.moveVan({-3, 1, 25});
    this->s.frames();
    expectNear(this->position(), Vec3(-3, 1, 25) + f.followOffset());
}

TYPED_TEST(FollowerTest, StaysWhereItIsOnceTheVanIsGone) {
    this->follower();
    this->s.frames();
    // The move comes before the removal and both before the frame, so the follower makes one last
    // move to the van's final place, (0, 0.5, 12) plus (1, 2.5, -6), which is (1, 3, 6). The five
    // frames after that must not shift it at all.
    this->s.moveVan({0, 0.5f, 12});
    this->s.destroyVan();
    this->s.frames();  // the van is removed at the end of this frame
    const Vec3 last = this->position();
    expectNear(last, Vec3(0, 0.5f, 12) + (this->kStart - FollowScene::kVanStart));
    this->s.frames(5);
    expectNear(this->position(), last, 0);
}

TYPED_TEST(FollowerTest, AVanAlreadyGoneAtStartGivesOneWarningAndNoOffset) {
    LogCapture log;
    TypeParam& f = this->follower(false);
    // Neither a wreck to follow nor a "RagVan" to chase makes a difference.
    this->s.object("Wreck", {20, 0, 40}, CamFollow::kWreckTag);
    // if constexpr discards this statement for the other types, so they need no ragPlayer member
    // to compile.
    if constexpr (std::is_same_v<TypeParam, FollowPlayer>) f.ragPlayer = Ref<GameObject>(this->s.scene.find("Wreck"));
    this->s.frames(5);
    expectNear(this->position(), this->kStart, 0);
    // FollowPlayer measures afresh from ragPlayer in every step without the van.
    if constexpr (!std::is_same_v<TypeParam, FollowPlayer>) expectNear(f.followOffset(), {0, 0, 0}, 0);
    // Counted by text and not by the number of warnings, since a type may have other things to
    // warn about: EffectFollowPlayer has no sound set here.
    int warnings = 0;
    for (const auto& m : log.messages(LogLevel::Warning))
        if (m.find("gone at start") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "on 'Follower': the van (player) is gone at start"));
}

// The camera and the followers that run in physics steps wait for a step; the trigger follower
// runs in every frame.
TEST(Followers, ChasePlayerTriggerFollowsInFramesTheOthersInSteps) {
    // Both objects start with the offset (0, -0.5, -2), so a van at (0, 0.5, 4) puts them at (0,
    // 0, 2). The first frame of 0.01 s moves only the per-frame follower; the second completes a
    // 0.02 s step and the other catches up.
    FollowScene s;
    GameObject& byFrame = s.object("ByFrame", {0, 0, -2});
    byFrame.add<ChasePlayerTrigger>().player = s.van;
    GameObject& byStep = s.object("ByStep", {0, 0, -2});
    byStep.add<Zfollow>().player = s.van;
    s.frames();
    s.moveVan({0, 0.5f, 4});
    s.frames(1, 0.01f);  // too short for a physics step
    expectNear(byFrame.transform().position(), {0, 0, 2});
    expectNear(byStep.transform().position(), {0, 0, -2});
    s.frames(1, 0.01f);
    expectNear(byStep.transform().position(), {0, 0, 2});
}

TEST(Followers, FollowPlayerDoesNotFollowTheWreck) {
    FollowScene s;
    GameObject& wreck = s.object("Wreck", {0, 0, 0}, CamFollow::kWreckTag);
    GameObject& o = s.object("Follower", {0, 2, -4});
    FollowPlayer& f = o.add<FollowPlayer>();
    f.player = s.van;
    f.ragPlayer = Ref<GameObject>(wreck);
    s.frames();
    s.moveVan({1, 0.5f, 8});
    s.destroyVan();
    s.frames();
    // Taken after the van's last frame, so it already includes the move to (1, 0.5, 8). The wreck
    // then moves in every round, so a follower that switched to it would leave this place at once.
    const Vec3 last = o.transform().position();
    for (int i = 1; i <= 5; ++i) {
        wreck.transform().setPosition({2.0f * i, 0, 10.0f + i});
        s.frames();
        expectNear(o.transform().position(), last);
    }
}

// playCount() goes up with each request, while startCount() shows how often the sound really
// began. Repeated requests therefore raise the first and must leave the second at one.
TEST(Followers, EffectFollowPlayerAsksForTheDeathSoundEveryStepOnceTheVanIsGone) {
    FollowScene s;
    GameObject& o = s.object("DeathEffect", {0, 1, 0});
    AudioSource& sound = o.add<AudioSource>();
    sound.clip = "death";
    // Otherwise the source could play by itself at start, and the zero counts below would say
    // nothing about the follower.
    sound.playOnAwake = false;
    EffectFollowPlayer& f = o.add<EffectFollowPlayer>();
    f.player = s.van;
    f.PlayerDeathEffect = Ref<AudioSource>(sound);
    s.frames(3);
    EXPECT_EQ(sound.playCount(), 0);
    s.destroyVan();
    s.frames();  // the van still exists during this frame's step
    EXPECT_EQ(sound.playCount(), 0);
    s.frames();  // the first step without the van
    EXPECT_EQ(sound.playCount(), 1);
    s.frames(3);
    EXPECT_EQ(sound.playCount(), 4);
    // Two frames of 0.04 s hold four steps of 0.02 s, taking the count from 4 to 8.
    s.frames(2, 0.04f);  // two steps in each frame, one request each
    EXPECT_EQ(sound.playCount(), 8);
    EXPECT_EQ(sound.startCount(), 1) << "one crash, one death sound";
}

TEST(Followers, EffectFollowPlayerWithoutItsSoundWarnsOnce) {
    FollowScene s;
    GameObject& o = s.object("DeathEffect", {0, 1, 0});
    o.add<EffectFollowPlayer>().player = s.van;
    s.frames();
    // Capturing starts after the first frame, so only what is logged from the van's removal on is
    // counted. Of the four frames below, the first still has the van and the other three lack it,
    // yet one warning is all that may come.
    LogCapture log;
    s.destroyVan();
    s.frames(4);
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "PlayerDeathEffect is not set"));
    expectNear(o.transform().position(), {0, 1, 0});
}

TEST(Followers, NullPlayerRemovesItsObjectInTheFirstFrameWithoutTheVan) {
    FollowScene s;
    GameObject& marker = s.object("Marker", {0, 3, 0});
    marker.add<NullPlayer>().player = s.van;
    // The marker's own reference must not be used once the object is removed; the Ref can still be
    // asked whether it is gone.
    const Ref<GameObject> markerRef(marker);
    s.frames(3);
    EXPECT_FALSE(markerRef.gone());
    s.destroyVan();
    s.frames();  // the van is removed at the end of this frame
    EXPECT_TRUE(s.van.gone());
    EXPECT_FALSE(markerRef.gone());
    s.frames();
    EXPECT_TRUE(markerRef.gone());
}

TEST(Followers, NullPlayerWithoutAVanGoesInItsFirstFrame) {
    FollowScene s;
    GameObject& marker = s.object("Marker", {0, 3, 0});
    // The player is left unset, and an empty reference has to count the same as a van that was
    // removed.
    marker.add<NullPlayer>();
    const Ref<GameObject> markerRef(marker);
    s.frames();
    EXPECT_TRUE(markerRef.gone());
}

// Scene files set every designer field by its name.
TEST(Followers, SceneFilesSetTheFieldsByName) {
    Engine engine;
    std::vector<LoadError> errors;
    // The scene is never adopted and no frame runs, so the values checked below come from loading
    // alone. The speed of 2.5 differs from the default of 5, so a field that was not read would
    // show.
    auto scene = SceneLoader(engine).loadSceneText(R"({"scene": "s", "objects": [
        {"name": "Player"}, {"name": "Target"}, {"name": "Wreck"},
        {"name": "Sound", "components": [{"type": "AudioSource"}]},
        {"name": "Camera", "components": [{"type": "CamFollow", "player": {"ref": "Player"},
            "RagVanguard": {"ref": "Wreck"}, "objectToFollow": {"ref": "Target"}, "lookSpeed": 2.5,
            "AnimstrTag": "Finish", "FlyStrTag": "Ramp"}]},
        {"name": "A", "components": [{"type": "Zfollow", "player": {"ref": "Player"}},
                                     {"type": "ChasePlayerTrigger", "player": {"ref": "Player"}},
                                     {"type": "NullPlayer", "player": {"ref": "Player"}},
                                     {"type": "FollowPlayer", "player": {"ref": "Player"}, "ragPlayer": {"ref": "Wreck"}},
                                     {"type": "EffectFollowPlayer", "player": {"ref": "Player"},
                                      "PlayerDeathEffect": {"ref": "Sound"}}]}]})",
                                                   "follow.json", -1, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? std::string() : errors.front().text());
    GameObject* player = scene->find("Player");
    const CamFollow* cam = scene->find("Camera")->get<CamFollow>();
    EXPECT_EQ(cam->player.get(), player);
    EXPECT_EQ(cam->RagVanguard.get(), scene->find("Wreck"));
    EXPECT_EQ(cam->objectToFollow.get(), scene->find("Target"));
    EXPECT_EQ(cam->lookSpeed, 2.5f);
    EXPECT_EQ(cam->AnimstrTag, "Finish");
    EXPECT_EQ(cam->FlyStrTag, "Ramp");
    GameObject* a = scene->find("A");
    EXPECT_EQ(a->get<Zfollow>()->player.get(), player);
    EXPECT_EQ(a->get<ChasePlayerTrigger>()->player.get(), player);
    EXPECT_EQ(a->get<NullPlayer>()->player.get(), player);
    EXPECT_EQ(a->get<FollowPlayer>()->ragPlayer.get(), scene->find("Wreck"));
    // The file's reference names the object "Sound", but the field holds a component, so it must
    // resolve to the AudioSource on that object.
    EXPECT_EQ(a->get<EffectFollowPlayer>()->PlayerDeathEffect.get(), scene->find("Sound")->get<AudioSource>());
    EXPECT_EQ(CamFollow().lookSpeed, 5.0f);
}

}  // namespace
}  // namespace vt
