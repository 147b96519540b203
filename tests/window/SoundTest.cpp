// Clips made from recipes, and the sound device on whatever driver this machine has.
#include "app/window/MusicRecipe.h"
#include "app/window/SoundDevice.h"
#include "app/window/SoundRecipe.h"
#include "platform/core/Log.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vt {
namespace {

// Checks sound from the samples up to the game objects that play it. Recipes are synthesized to
// 16-bit samples and measured for length, peak and loudness; a device then takes clips from
// recipes or files and plays them by name, which needs it opened first. The mixer tests put an
// output over such a device and give it to an engine, whose audio sources ask for their clips
// through it. A start asked for while a scene is built waits for the output's refresh, while a
// stop works at once.
TEST(SoundRecipeTest, SynthesisHasTheRecipesLengthLoudnessAndFall) {
    SoundRecipe r;
    std::string error;
    ASSERT_TRUE(SoundRecipe::parse(
        nlohmann::json::parse(R"({"wave":"square","freq":440,"duration":0.1,"volume":0.5,"attack":0,"decay":0.02})"), r,
        error))
        << error;
    // 0.1 s at 44100 samples a second makes the 4410 expected below.
    const auto samples = r.synthesize(44100);
    ASSERT_EQ(samples.size(), 4410u);
    auto peak = [&](std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(samples[i])));
        return p;
    };
    // The first 441 samples are 10 ms, over four periods of 440 Hz, so the peak is met; 0.5 of
    // full scale is about 16384, give or take 1638.
    EXPECT_NEAR(peak(0, 441), 0.5 * 32767, 0.05 * 32767) << "loud at the start, at the recipe's volume";
    // Sample 3500 lies at 79 ms, nearly four times the 0.02 s decay.
    EXPECT_LT(peak(3500, 4410), peak(0, 441) / 10) << "the decay has faded it";
    EXPECT_EQ(samples.back(), 0) << "no click at the end";
}

TEST(SoundRecipeTest, BadRecipesAreRejectedWithAReason) {
    // Each text is valid JSON, so the refusal has to come from the recipe's own checks: not an
    // object, an unknown wave, a wrong type, or a number out of range.
    const char* bad[] = {
        R"([1, 2])",           R"({"wave": "organ"})", R"({"freq": "high"})", R"({"duration": 0})",
        R"({"duration": 60})", R"({"freq": -5})",      R"({"volume": -1})",
    };
    for (const char* text : bad) {
        SoundRecipe r;
        std::string error;
        EXPECT_FALSE(SoundRecipe::parse(nlohmann::json::parse(text), r, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The loudest 50 ms of a clip, in decibels of full scale.
double loudestStretchDb(const std::vector<std::int16_t>& samples, int rate) {
    // At 44100 this is 2205 samples, and the loop moves on by 441, so a burst that straddles one
    // stretch falls whole into another. The rate must be at least 100, or the step would be 0 and
    // the loop would not end.
    const std::size_t window = static_cast<std::size_t>(rate / 20);
    double best = 0;
    for (std::size_t from = 0; from < samples.size(); from += window / 5) {
        const std::size_t to = std::min(samples.size(), from + window);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += (samples[i] / 32767.0) * (samples[i] / 32767.0);
        // The last stretches are cut short by the clip's end, so the mean is taken over their real
        // length, which is at least one sample.
        best = std::max(best, std::sqrt(sum / double(to - from)));
    }
    // The floor keeps the logarithm finite: silence or an empty clip gives -180 dB.
    return 20 * std::log10(std::max(best, 1e-9));
}

TEST(SoundRecipeTest, TheGamesClipsAreEquallyLoudWithHeadroomToOverlap) {
    namespace fs = std::filesystem;
    int clips = 0;
    // Goes through the folder instead of a list of names, so a recipe added later is held to the
    // same limits.
    for (const auto& entry : fs::directory_iterator(fs::path(VANTREK_CONTENT) / "sounds")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::string error;
        std::vector<std::int16_t> samples;
        // Music and single sounds have different parsers, but both end as samples at one rate, so
        // the same measures apply to them.
        if (MusicRecipe::isMusic(doc)) {
            MusicRecipe m;
            ASSERT_TRUE(MusicRecipe::parse(doc, m, error)) << entry.path() << ": " << error;
            samples = m.synthesize(44100);
        } else {
            SoundRecipe r;
            ASSERT_TRUE(SoundRecipe::parse(doc, r, error)) << entry.path() << ": " << error;
            samples = r.synthesize(44100);
        }
        int peak = 0;
        for (std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
        // Two or three clips at once still fit under full scale.
        EXPECT_LE(peak, 0.45 * 32767) << entry.path();
        // The band from -18 to -14 dB is a root mean square of about 0.13 to 0.20 of full scale.
        EXPECT_NEAR(loudestStretchDb(samples, 44100), -16.0, 2.0) << entry.path() << " stands out";
        ++clips;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(clips, 0);
}

TEST(SoundDeviceTest, OpensSomeDriverAndPlaysRecipeClips) {
    LogCapture log;
    SoundDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_FALSE(device.driver().empty());
    // SDL's dummy driver accepts sound without playing it, so the rest of the test also runs on a
    // machine with no sound hardware.
    if (device.driver() == "dummy") {
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u) << "one warning for the missing device";
    }

    std::string error;
    ASSERT_TRUE(device.addRecipeClip("beep", R"({"wave":"sine","freq":880,"duration":0.25})", error)) << error;
    // A clip that fails to parse must leave nothing behind under its name, as hasClip confirms
    // below.
    EXPECT_FALSE(device.addRecipeClip("bad", "{not json", error));
    EXPECT_NEAR(device.clipLength("beep"), 0.25f, 0.01f);
    EXPECT_FALSE(device.hasClip("bad"));

    const int channel = device.play("beep", 0.5f, false);
    // The channel is used by the calls that follow, so a refused play, which returns -1, ends the
    // test here.
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(device.playing(channel));
    device.stop(channel);
    EXPECT_FALSE(device.playing(channel));
    EXPECT_EQ(device.play("missing", 1, false), -1);
}

// A PCM WAV file of `frames` frames, every sample of channel c at value[c].
void writeWav(const std::filesystem::path& file, int rate, int channels, int bits, std::size_t frames,
              const int* value) {
    std::ofstream out(file, std::ios::binary);
    // Writes the lowest byte first, as WAV wants it: 44100, which is 0xAC44, goes out as 44 AC.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // A frame holds one sample of each channel: 2 channels of 16 bits make 4 bytes, so 11025
    // frames make 44100 bytes of data.
    const auto frameBytes = static_cast<std::uint32_t>(channels * bits / 8);
    const auto dataBytes = static_cast<std::uint32_t>(frames) * frameBytes;
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes and counts the rest: 4 for "WAVE", 24 for the
    // format chunk, 8 for the data chunk's header, then the data.
    put(36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: 22050 frames of 4 bytes give 88200.
    put(static_cast<std::uint32_t>(rate) * frameBytes, 4);
    put(frameBytes, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    out << "data";
    put(dataBytes, 4);
    // The channels are interleaved, with the samples of one frame side by side.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) put(static_cast<std::uint32_t>(value[c]), bits / 8);
}

TEST(SoundDeviceTest, SoundFilesOfAnyLayoutBecomeClipsOfTheirLengthAndBadOnesAreSkipped) {
    ScopedAppFolders folders;
    const std::filesystem::path dir = std::filesystem::path(folders.rootPath()) / "sounds";
    std::filesystem::create_directories(dir);
    // WAV keeps 8-bit samples unsigned around a middle of 128, so 200 is a positive level; the
    // 16-bit values are signed.
    const int stereo[] = {8000, 4000}, unsignedByte[] = {200}, ours[] = {1000};
    writeWav(dir / "stereo_half_rate.wav", 22050, 2, 16, 11025, stereo);  // 0.5 s
    writeWav(dir / "mono_bytes.wav", 44100, 1, 8, 11025, unsignedByte);   // 0.25 s
    writeWav(dir / "as_played.wav", 44100, 1, 16, 4410, ours);            // 0.1 s, nothing to convert
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // folder is loaded.
    std::ofstream(dir / "broken.wav") << "RIFF, but nothing else";
    std::ofstream(dir / "broken.ogg") << "OggS, but nothing else";

    LogCapture log;
    SoundDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_EQ(device.loadClips(dir.string()), 3);
    EXPECT_NEAR(device.clipLength("stereo_half_rate"), 0.5f, 0.01f) << "converted to our rate, one channel";
    EXPECT_NEAR(device.clipLength("mono_bytes"), 0.25f, 0.01f);
    // Nothing is resampled here, so the length is held to a tolerance ten times tighter.
    EXPECT_NEAR(device.clipLength("as_played"), 0.1f, 0.001f);
    EXPECT_FALSE(device.hasClip("broken"));
    std::size_t named = 0;
    // Adds 1 for each message that names the file. Both bad files share the stem "broken", hence
    // two messages but a single clip name to look up.
    for (const std::string& m : log.messages(LogLevel::Error)) named += m.find("broken") != std::string::npos;
    EXPECT_EQ(named, 2u) << "each bad file logged";
    EXPECT_GE(device.play("stereo_half_rate", 1, false), 0);
}

}  // namespace
}  // namespace vt

#include "app/window/MixerAudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

#include <cmath>

namespace vt {
namespace {

TEST(MixerAudioOutputTest, GroupLevelsInDecibelsScaleTheSources) {
    // The gain is 10 to the power of dB/20: -20 gives 0.1, and minus infinity gives exactly 0.
    struct Case {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2}, {-INFINITY, 0}};
    for (const Case& c : cases) EXPECT_NEAR(MixerAudioOutput::decibelsToGain(c.db), c.gain, 1e-4f) << c.db;

    SoundDevice device;
    MixerAudioOutput out(device);
    EXPECT_FLOAT_EQ(out.gainFor("Music"), 1) << "groups never set play at full level";
    out.setGroupDecibels(MixerAudioOutput::kMasterGroup, -6.0206f);
    out.setGroupDecibels("Music", -6.0206f);
    // The group's gain and the master's multiply: 0.5 times 0.5.
    EXPECT_NEAR(out.gainFor("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(out.gainFor("Effects"), 0.5f, 1e-4f) << "master only";
    EXPECT_NEAR(out.gainFor(""), 0.5f, 1e-4f);
}

TEST(MixerAudioOutputTest, SourcesPlayTheirClipsOnTheDeviceUntilTheyStop) {
    // Declared first so that it is destroyed last, after the output and the engine that play
    // through it.
    SoundDevice device;
    ASSERT_TRUE(device.open());
    std::string error;
    ASSERT_TRUE(device.addRecipeClip("beep", R"({"wave":"sine","freq":660,"duration":0.5})", error)) << error;
    auto out = std::make_shared<MixerAudioOutput>(device);
    Engine engine;
    engine.provide<AudioOutput>(out);
    auto scene = engine.newScene("Sound");
    AudioSource* source = nullptr;
    {
        // The source is added inside the build scope, so the clip and playOnAwake set on the next
        // lines are in place before it awakes.
        Scene::BuildScope build(*scene);
        source = &scene->createObject("Speaker").add<AudioSource>();
        source->clip = "beep";
        source->playOnAwake = true;
    }
    Scene& s = engine.adoptScene(std::move(scene));
    EXPECT_EQ(out->playingCount(), 0u) << "asked for while the scene was built; begins at the refresh";
    EXPECT_EQ(out->waitingCount(), 1u);
    out->refresh();
    EXPECT_EQ(out->playingCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(out->clipLength("beep").value_or(0), device.clipLength("beep"));
    EXPECT_FALSE(out->clipLength("missing").has_value());

    GameObject& speaker = *s.find("Speaker");
    speaker.setActive(false);
    EXPECT_EQ(out->playingCount(), 0u) << "deactivating stops the sound";
    source->clip = "missing";
    speaker.setActive(true);
    out->refresh();
    EXPECT_EQ(out->playingCount(), 0u) << "an unknown clip plays nothing";
    source->clip = "beep";
    // The speaker is still active from the case above; it has to be switched off first for the
    // next line to be a real activation that asks for a start.
    speaker.setActive(false);
    speaker.setActive(true);
    speaker.setActive(false);
    out->refresh();
    EXPECT_EQ(out->playingCount(), 0u) << "stopped before it began: never heard";
}

TEST(MixerAudioOutputTest, RetriggeredOneShotsOverlapOnTheirOwnVoicesAndLoopsKeepOne) {
    SoundDevice device;
    ASSERT_TRUE(device.open());
    std::string error;
    // Two seconds far outlast the six frames of 0.02 s below, so it is the limit per source that
    // holds the voice count down, not clips running out.
    ASSERT_TRUE(device.addRecipeClip("shot", R"({"wave":"noise","duration":2})", error)) << error;
    auto out = std::make_shared<MixerAudioOutput>(device);
    Engine engine;
    engine.provide<AudioOutput>(out);
    Scene& s = engine.adoptScene(engine.newScene("Sound"));
    AudioSource& gun = s.createObject("Gun").add<AudioSource>();
    gun.clip = "shot";
    gun.retrigger = true;
    AudioSource& hum = s.createObject("Hum").add<AudioSource>();
    hum.clip = "shot";
    hum.loop = true;
    for (int i = 0; i < 6; ++i) {
        gun.play();
        hum.play();
        engine.frame(0.02f);
        out->refresh();
    }
    EXPECT_EQ(out->voiceCount(), MixerAudioOutput::kVoicesPerSource + 1) << "a few gun voices, one hum";
    const auto r = out->record("shot");
    // This counts starts over the whole run, including voices that have since given way to newer
    // ones, while mostVoices is the highest number at one time.
    EXPECT_EQ(r.voicesStarted, 6 + 1) << "six shots, the hum once (it plays on)";
    EXPECT_EQ(r.mostVoices, int(MixerAudioOutput::kVoicesPerSource) + 1);
    gun.stop();
    EXPECT_EQ(out->voiceCount(), 1u) << "stopping a source silences all its voices";
    // A clip that never played has an empty record, not an error.
    EXPECT_EQ(out->record("never").voicesStarted, 0);
}

}  // namespace
}  // namespace vt
