/*
 * Checks the path of a volume from slider to sound and back from storage. AudioRig builds a
 * controller, which makes its profile the active one in Settings::profile, and sliders that take
 * their channel's level on the first frame. Moving a slider changes the label, the channel's
 * tempVolume and the mixer's decibels; ApplyChanges turns that into the kept volume and stores it,
 * and CancelChanges goes back to the last kept one. The later tests load the profile as a content
 * asset and follow the sliders into the headless report. In each rig the frame has to run before
 * slider values or labels are read.
 */
#include "AudioRig.h"

#include "app/sim/StateReport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace vt {
namespace {

// Settings::profile is static and outlives the engine of a test. Clearing it on both sides keeps a
// profile left by one test from being the active one in the next.
class AudioSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::profile.reset(); }
    void TearDown() override { Settings::profile.reset(); }
};

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to the
// even 12, the second up to the even 38. Rounding halves up would show 13%.
TEST_F(AudioSettingsTest, TheLabelShowsThePercentageRoundedHalfToEven) {
    struct Case {
        float value;
        const char* label;
    } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"},  {1.0f, "100%"},
                 {0.0f, "0%"},    {0.005f, "0%"},  {0.994f, "99%"}};
    for (const Case& c : cases) EXPECT_EQ(SoundSliders::percentText(c.value), c.label) << c.value;
}

TEST_F(AudioSettingsTest, LevelsBecomeDecibelsAsTwentyTimesTheNaturalLog) {
    EXPECT_FLOAT_EQ(Profiles::toDecibels(1.0f), 0.0f);
    EXPECT_NEAR(Profiles::toDecibels(0.5f), -13.86f, 0.005f);
    EXPECT_NEAR(Profiles::toDecibels(0.1f), -46.05f, 0.005f);
    // A level of 0 silences the group: the parameter is minus infinity, the gain a plain 0.
    auto mixer = gameMixer();
    mixer->SetFloat("music", Profiles::toDecibels(0.0f));
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("music", db));
    EXPECT_EQ(db, -INFINITY);
    EXPECT_EQ(mixer->gainFor("Music"), 0.0f);
    mixer->SetFloat("effects", Profiles::toDecibels(-1.0f));  // NaN from a level below 0
    EXPECT_EQ(mixer->gainFor("Effects"), 0.0f);
    // Decibels are decibels: -13.86 dB is a gain of about 0.2; the master is over both groups.
    mixer->SetFloat("master", Profiles::toDecibels(0.5f));
    // The mixer turns decibels into gain with base 10: 10^(-13.86 / 20) = 10^-0.693 = 0.2027. A
    // slider at one half is therefore much quieter than half the amplitude.
    EXPECT_NEAR(mixer->gainFor("Master"), 0.2027f, 1e-4f);
    mixer->SetFloat("music", Profiles::toDecibels(0.5f));
    // The master is still at 0.5 here, so the two gains multiply: 0.2027 * 0.2027 is about 0.041.
    EXPECT_NEAR(mixer->gainFor("Music"), 0.2027f * 0.2027f, 1e-4f);
    EXPECT_FALSE(mixer->SetFloat("Music", 0));  // parameters, not groups, and case-sensitive
}

// A channel keeps two levels: tempVolume is what is heard while the slider moves, volume is what
// was last applied. A move may change only the first, and must leave the store alone.
TEST_F(AudioSettingsTest, MovingASliderPreviewsWithoutApplying) {
    AudioRig rig;
    auto profile = threeChannels(gameMixer());
    // The controller comes before the slider and the frame, because the slider reads its level
    // from the active profile; rig.decibels goes through Settings::profile too.
    rig.controller(profile);
    SoundSliders& music = rig.slider("music");
    rig.frame();
    // At start the slider takes the channel's level.
    EXPECT_FLOAT_EQ(AudioRig::sliderOf(music).value(), 0.8f);
    EXPECT_EQ(AudioRig::labelOf(music), "80%");

    AudioRig::sliderOf(music).setValue(0.5f);
    EXPECT_EQ(AudioRig::labelOf(music), "50%");
    EXPECT_NEAR(rig.decibels("music"), -13.86f, 0.005f);
    EXPECT_FLOAT_EQ(profile->channel("music")->tempVolume, 0.5f);
    EXPECT_FLOAT_EQ(profile->channel("music")->volume, 0.8f);
    // Stored keys are "Settings_" followed by the channel's name.
    EXPECT_FALSE(rig.store->hasKey("Settings_music"));
}

TEST_F(AudioSettingsTest, CancelAfterAMoveRestoresWhatWasHeardAndShown) {
    AudioRig rig;
    // Stored before the controller and the sliders exist, so that 0.6 is already there when the
    // profile's levels are read.
    rig.store->setFloat("Settings_music", 0.6f);
    auto profile = threeChannels(gameMixer());
    AudioController& c = rig.controller(profile);
    SoundSliders& music = rig.slider("music");
    SoundSliders& master = rig.slider("master");
    GameObject& click = rig.scene.createObject("Click");
    c.buttonEffect = Ref<AudioSource>(click.add<AudioSource>());
    // With playOnAwake off, the only play counted at the end of the test is the one CancelChanges
    // makes.
    c.buttonEffect->playOnAwake = false;
    rig.frame();
    EXPECT_EQ(AudioRig::labelOf(music), "60%");  // the stored level replaces the asset's

    AudioRig::sliderOf(music).setValue(0.25f);
    AudioRig::sliderOf(master).setValue(0.5f);
    // The sliders to reset are the scene's list; set it as a scene file would.
    nlohmann::json list = nlohmann::json::array({{{"ref", "musicSlider"}}, {{"ref", "masterSlider"}}});
    // The list is filled through the component's registered field, by the same kind of read a
    // scene load makes, so the test also depends on the name m_VolumeSliders being registered.
    const FieldInfo* field = c.typeInfo()->field("m_VolumeSliders");
    ASSERT_NE(field, nullptr);
    // Resolves a reference by looking up the object's name in the rig's scene. AudioRig::slider
    // names its objects channel + "Slider", hence "musicSlider". The scene pointer has no initial
    // value and must be set before the read.
    struct ByName : NoReferenceContext {
        Scene* scene;
        GameObject* resolveObject(const nlohmann::json& ref, std::string&) override {
            return scene->find(ref["ref"].get<std::string>());
        }
    } names;
    names.scene = &rig.scene;
    std::string why;
    ASSERT_TRUE(field->read(c, list, names, why)) << why;

    // Music was moved from 0.6 to 0.25 and master from 1 to 0.5; both must return to the applied
    // level in slider, label and mixer alike. For master that is 20 * ln(1) = 0 dB.
    c.CancelChanges();
    EXPECT_EQ(AudioRig::labelOf(music), "60%");
    EXPECT_FLOAT_EQ(AudioRig::sliderOf(music).value(), 0.6f);
    EXPECT_NEAR(rig.decibels("music"), Profiles::toDecibels(0.6f), 1e-4f);
    EXPECT_EQ(AudioRig::labelOf(master), "100%");
    EXPECT_NEAR(rig.decibels("master"), 0.0f, 1e-6f);
    EXPECT_EQ(c.buttonEffect->playCount(), 1);
}

TEST_F(AudioSettingsTest, ApplyIsStoredAndLoadedByTheNextRun) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // database, and the removal clears what an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("vt-audio-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string db = (folder / "preferences.db").string();
    {
        // The first run has its own block, so its engine and store are gone before the second run
        // opens the same database file.
        AudioRig rig(std::make_shared<PreferenceStore>(db));
        AudioController& c = rig.controller(threeChannels(gameMixer()));
        SoundSliders& music = rig.slider("music");
        rig.frame();
        AudioRig::sliderOf(music).setValue(0.375f);
        c.ApplyChanges();
        EXPECT_FLOAT_EQ(rig.store->getFloat("Settings_music"), 0.375f);
        // Every channel is stored, also those never moved.
        EXPECT_FLOAT_EQ(rig.store->getFloat("Settings_master"), 1.0f);
        EXPECT_FLOAT_EQ(rig.store->getFloat("Settings_effects"), 1.0f);
    }
    // The static profile would survive the first rig. With it cleared and a new profile starting
    // at 0.8, the 0.375 seen below can only come from the database.
    Settings::profile.reset();
    {
        AudioRig rig(std::make_shared<PreferenceStore>(db));
        auto fresh = threeChannels(gameMixer());
        rig.controller(fresh);
        SoundSliders& music = rig.slider("music");
        rig.frame();
        EXPECT_EQ(AudioRig::labelOf(music), "38%");
        EXPECT_FLOAT_EQ(fresh->channel("music")->volume, 0.375f);
        EXPECT_NEAR(rig.decibels("music"), Profiles::toDecibels(0.375f), 1e-4f);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AudioSettingsTest, WithoutPlayerPrefsNothingIsReadOrWrittenButApplyHoldsForTheRun) {
    AudioRig rig;
    rig.store->setFloat("Settings_music", 0.1f);
    auto profile = threeChannels(gameMixer());
    // Switched off before the controller gets the profile, so that the stored level is already
    // ignored at start.
    profile->saveInPlayerPrefs = false;
    AudioController& c = rig.controller(profile);
    SoundSliders& music = rig.slider("music");
    rig.frame();
    EXPECT_EQ(AudioRig::labelOf(music), "80%");  // the stored 0.1 is not read

    AudioRig::sliderOf(music).setValue(0.5f);
    c.ApplyChanges();
    // Apply leaves the old stored value as it was and creates no key for the other channels; the
    // new level lives in the profile only.
    EXPECT_FLOAT_EQ(rig.store->getFloat("Settings_music"), 0.1f);
    EXPECT_FALSE(rig.store->hasKey("Settings_master"));
    c.CancelChanges();  // back to the applied level, not the asset's
    EXPECT_FLOAT_EQ(profile->channel("music")->tempVolume, 0.5f);
    EXPECT_NEAR(rig.decibels("music"), -13.86f, 0.005f);
}

TEST_F(AudioSettingsTest, AProfileWithoutAMixerWarnsFromTheSlidersAndShowsFullVolume) {
    LogCapture log;
    AudioRig rig;
    // Without a mixer the slider shows 1.0, neither the profile's 0.8 nor the rig's scene value of
    // 0.3.
    auto profile = threeChannels(nullptr);
    AudioController& c = rig.controller(profile);
    SoundSliders& music = rig.slider("music");
    rig.frame();
    EXPECT_EQ(AudioRig::labelOf(music), "100%");
    EXPECT_FLOAT_EQ(AudioRig::sliderOf(music).value(), 1.0f);
    // The number of warnings at start is not fixed, only that there is at least one; the count is
    // kept to show that apply and cancel leave it unchanged.
    const int atStart = log.count(LogLevel::Warning, "There is no AudioMixer defined in the profiles file");
    EXPECT_GE(atStart, 1);
    // The controller checks for the mixer itself: apply and cancel add no warning of their own.
    c.ApplyChanges();
    c.CancelChanges();
    EXPECT_EQ(log.count(LogLevel::Warning, "There is no AudioMixer defined in the profiles file"), atStart);
    EXPECT_FALSE(rig.store->hasKey("Settings_music"));
}

TEST_F(AudioSettingsTest, ChannelsAreFoundByExactNameAndTheFirstOfANameWins) {
    AudioRig rig;
    auto profile = threeChannels(gameMixer());
    // The second "music" lands at index 3, behind the one at index 1. The lookup stops at the
    // first match, so the later entry keeps its 0.2 when the slider moves.
    profile->volumeControl.push_back({"music", 0.2f, 0.2f});
    rig.controller(profile);
    SoundSliders& music = rig.slider("music");
    SoundSliders& unknown = rig.slider("Music");
    rig.frame();
    EXPECT_EQ(AudioRig::labelOf(music), "80%");
    AudioRig::sliderOf(music).setValue(0.5f);
    EXPECT_FLOAT_EQ(profile->volumeControl[1].tempVolume, 0.5f);
    EXPECT_FLOAT_EQ(profile->volumeControl[3].tempVolume, 0.2f);
    // No channel "Music": full volume shown, changes go nowhere.
    EXPECT_EQ(AudioRig::labelOf(unknown), "100%");
    AudioRig::sliderOf(unknown).setValue(0.1f);
    EXPECT_EQ(AudioRig::labelOf(unknown), "10%");
    // The slider named "Music" went to 0.1, yet the music parameter still has the -13.86 dB of the
    // other slider's 0.5.
    EXPECT_NEAR(rig.decibels("music"), -13.86f, 0.005f);
}

TEST_F(AudioSettingsTest, WithoutAnActiveProfileSlidersKeepTheSceneValueAndOnlyTheLabelMoves) {
    AudioRig rig;
    AudioController& c = rig.controller(nullptr);
    SoundSliders& music = rig.slider("music", 0.3f);
    rig.frame();
    EXPECT_FLOAT_EQ(AudioRig::sliderOf(music).value(), 0.3f);
    // "label" is the text the rig put there: with no profile nothing is written at start, and only
    // the first move replaces it, with 70%.
    EXPECT_EQ(AudioRig::labelOf(music), "label");
    AudioRig::sliderOf(music).setValue(0.7f);
    EXPECT_EQ(AudioRig::labelOf(music), "70%");
    c.ApplyChanges();
    c.CancelChanges();
    EXPECT_EQ(Settings::profile, nullptr);
}

// The game's own assets: the profile and its mixer load from content, once per engine, and
// every scene naming them shares the same objects; the mixer becomes the engine's output mixer.
TEST_F(AudioSettingsTest, TheContentProfileIsOneAssetSharedByScenes) {
    Engine engine;
    engine.provide(std::make_shared<ContentFolder>(ContentFolder{VANTREK_CONTENT}));
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    const std::string scene = R"({"scene": "S", "objects": [{"name": "Options", "components": [
        {"type": "AudioController", "m_profiles": {"asset": "settings/AudioProfile.json"}}]}]})";
    SceneLoader loader(engine);
    std::vector<LoadError> errors;
    auto a = loader.loadSceneText(scene, "a.json", -1, errors);
    auto b = loader.loadSceneText(scene, "b.json", -1, errors);
    ASSERT_TRUE(a && b) << (errors.empty() ? "" : errors.front().text());
    auto profileOf = [](Scene& s) { return s.find("Options")->get<AudioController>()->m_profiles; };
    ASSERT_NE(profileOf(*a), nullptr);
    // Compares the shared pointers, not their contents: both scenes must hold the very same
    // profile, or a level changed in one would be unknown to the other.
    EXPECT_EQ(profileOf(*a), profileOf(*b));
    const auto& p = *profileOf(*a);
    ASSERT_EQ(p.volumeControl.size(), 3u);
    EXPECT_EQ(p.volumeControl[0].name, "master");
    EXPECT_EQ(p.volumeControl[1].name, "music");
    EXPECT_EQ(p.volumeControl[2].name, "effects");
    ASSERT_NE(p.AudioMixer, nullptr);
    EXPECT_EQ(engine.service<AudioMixer>(), p.AudioMixer.get());
    // Every channel drives a parameter the mixer exposes.
    for (const Volume& v : p.volumeControl) EXPECT_TRUE(p.AudioMixer->SetFloat(v.name, 0)) << v.name;
    EXPECT_EQ(p.AudioMixer->groupFor(""), "Effects");

    // Three references that must fail the load: a file that does not exist, a path that leaves the
    // content folder, and a bare string where an object with an "asset" key is expected.
    for (const char* bad : {R"({"asset": "settings/Missing.json"})", R"({"asset": "../build.json"})",
                            R"("settings/AudioProfile.json")"}) {
        const std::string text =
            std::string(
                R"({"scene": "S", "objects": [{"name": "O", "components": [{"type": "AudioController", "m_profiles": )") +
            bad + "}]}]}";
        std::vector<LoadError> why;
        EXPECT_EQ(loader.loadSceneText(text, "bad.json", -1, why), nullptr) << bad;
        ASSERT_FALSE(why.empty());
        // The error's place has to name the field, so that whoever edits the scene file can find
        // the entry.
        EXPECT_NE(why.front().place.find("m_profiles"), std::string::npos) << why.front().text();
    }
}

// Headless, the output keeps what plays through which group, and the report shows the gains that
// the sliders give those groups.
TEST_F(AudioSettingsTest, TheHeadlessReportFollowsTheSliders) {
    AudioRig rig;
    auto silent = std::make_shared<SilentAudioOutput>();
    // Provided under the AudioOutput interface, the type by which the engine's audio finds its
    // output, not under SilentAudioOutput.
    rig.engine.provide<AudioOutput>(silent);
    auto mixer = gameMixer();
    mixer->setDefaultGroup("Effects");
    rig.controller(threeChannels(mixer));
    SoundSliders& music = rig.slider("music");
    GameObject& tune = rig.scene.createObject("Tune");
    // The object stays off until clip, loop and group are set. Switching it on starts the source,
    // which then plays with all three in place.
    tune.setActive(false);
    AudioSource& source = tune.add<AudioSource>();
    source.clip = "music_menu";
    source.loop = true;
    source.mixerGroup = "Music";
    tune.setActive(true);
    rig.frame();
    // This profile is built in code, not loaded as content, so the mixer has to be handed to the
    // engine here for the report to show its gains.
    rig.engine.provide(mixer);
    AudioRig::sliderOf(music).setValue(0.5f);

    const nlohmann::json audio = engineReport(rig.engine)["audio"];
    ASSERT_EQ(audio["playing"].size(), 1u) << audio.dump();
    EXPECT_EQ(audio["playing"][0]["clip"], "music_menu");
    EXPECT_EQ(audio["playing"][0]["group"], "Music");
    // The master is at 0 dB, a gain of 1, so the music channel's 0.5 alone gives 0.2027.
    EXPECT_NEAR(audio["playing"][0]["gain"].get<float>(), 0.2027f, 1e-4f);
    EXPECT_NEAR(audio["parameters"]["music"].get<float>(), -13.86f, 0.005f);
    AudioRig::sliderOf(music).setValue(0.0f);
    const nlohmann::json silenced = engineReport(rig.engine)["audio"];
    // JSON has no number for minus infinity, so the silenced parameter is reported as null, while
    // the group's gain stays a number, 0.
    EXPECT_TRUE(silenced["parameters"]["music"].is_null());
    EXPECT_EQ(silenced["groupGains"]["Music"].get<float>(), 0.0f);
}

}  // namespace
}  // namespace vt
