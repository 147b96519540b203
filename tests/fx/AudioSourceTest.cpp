/*
 * Checks when an audio source plays, for how long, and what it reports to the sound output. The
 * tests start sources in an engine scene, pass game time with engine.frame, and compare isPlaying
 * and the counters with the calls a RecordingOutput has logged. Requests, starts and stops are
 * counted apart, since a request may continue a clip or make no sound. The output has to be
 * provided before the scene begins for a source to use it.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vt {
namespace {

// Records what sources tell the output; knows one clip's length.
class RecordingOutput : public AudioOutput {
public:
    // Kept in call order, so a test can compare the whole sequence and also catch calls it did not
    // expect.
    std::vector<std::string> events;
    void started(const AudioSource& s) override { events.push_back("start " + s.clip); }
    void stopped(const AudioSource& s) override { events.push_back("stop " + s.clip); }
    std::optional<float> clipLength(const std::string& clip) const override {
        // For a clip of unknown length the source falls back to kDefaultClipSeconds.
        return clip == "long" ? std::optional<float>(3.0f) : std::nullopt;
    }
};

struct AudioScene {
    Engine engine;
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    // Members initialise in declaration order, so engine and output exist by now. The comma
    // expression provides the output before the scene is adopted.
    Scene& scene = (engine.provide<AudioOutput>(output), engine.adoptScene(engine.newScene("audio")));

    // Game time in frames the capped steps cover.
    void advance(float seconds) {
        // The 1e-4 margin keeps float rounding in t from adding an extra tiny frame. 0.25 s runs
        // as 0.1, 0.1 and 0.05.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) engine.frame(std::min(0.1f, seconds - t));
    }

    AudioSource& source(const std::string& clip, bool loop = false) {
        auto s = std::make_shared<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        // Must be off before attach: in a running scene, attaching a source that plays on awake
        // starts it at once.
        s->playOnAwake = false;
        scene.createObject(clip).attach(s);
        return *s;
    }
};

TEST(AudioSource, ASceneBuiltAheadStaysSilentUntilItBeginsAndPlaysOnTheOutputOfThatTime) {
    Engine engine;
    auto early = std::make_shared<RecordingOutput>(), late = std::make_shared<RecordingOutput>();
    engine.provide<AudioOutput>(early);
    std::unique_ptr<Scene> ahead = engine.newScene("ahead");
    {
        Scene::BuildScope scope(*ahead);
        auto music = std::make_shared<AudioSource>();
        music->clip = "music";
        music->loop = true;
        ahead->createObject("Music").attach(music);
    }
    // Replaces the output after the source was attached; only the one in place when the scene
    // begins may hear from it.
    engine.provide<AudioOutput>(late);  // as a window opening its sound device after the scene was read
    EXPECT_TRUE(early->events.empty()) << "nothing plays before the scene begins";
    engine.adoptScene(std::move(ahead));
    engine.frame(0.02f);
    EXPECT_TRUE(early->events.empty());
    EXPECT_EQ(late->events, std::vector<std::string>{"start music"});
}

TEST(AudioSource, PlaysForItsClipsLengthOrUntilStopped) {
    AudioScene a;
    struct Case {
        const char* clip;
        bool loop;
        float length;
    };  // length < 0: until stopped
    // A known length, the fallback length, and a loop, which must go on past the clip's 3 s.
    const Case cases[] = {
        {"long", false, 3.0f},
        {"unknown", false, AudioSource::kDefaultClipSeconds},
        {"long", true, -1},
    };
    for (const auto& c : cases) {
        AudioSource& s = a.source(c.clip, c.loop);
        s.play();
        EXPECT_TRUE(s.isPlaying()) << c.clip;
        const float until = c.length < 0 ? 10.0f : c.length;
        // Stops 0.1 s short of the end; the 0.2 s frame below then carries the clip 0.1 s past it.
        a.advance(until - 0.1f);
        EXPECT_TRUE(s.isPlaying()) << c.clip;
        a.engine.frame(0.2f);
        EXPECT_EQ(s.isPlaying(), c.length < 0) << c.clip;
        s.stop();
        EXPECT_FALSE(s.isPlaying()) << c.clip;
    }
}

TEST(AudioSource, CountsEveryPlayRequestAndTellsTheOutput) {
    AudioScene a;
    AudioSource& s = a.source("flag");
    s.play();
    // The output does not know "flag", so the fallback length applies, and 1.5 s outlasts it.
    a.advance(1.5f);  // the clip has ended
    s.play();         // starts again
    EXPECT_EQ(s.playCount(), 2);
    s.object().setActive(false);  // silences it
    EXPECT_FALSE(s.isPlaying());
    s.play();  // counted, but an inactive object makes no sound
    EXPECT_EQ(s.playCount(), 3);
    EXPECT_FALSE(s.isPlaying());
    // Three requests gave two sounds. The clip that ran out by itself is not reported as stopped;
    // only the deactivation is.
    EXPECT_EQ(a.output->events, (std::vector<std::string>{"start flag", "start flag", "stop flag"}));

    AudioSource& none = a.source("");
    none.play();  // no clip: nothing plays
    EXPECT_EQ(none.playCount(), 1);
    EXPECT_FALSE(none.isPlaying());
}

// Asks its source to play at every step while `asking` holds, as a behaviour may.
class KeepsAsking : public Behaviour {
public:
    AudioSource* source = nullptr;
    bool asking = true;
    void onStep() override {
        if (asking) source->play();
    }
};

TEST(AudioSource, ARequestWhilePlayingContinuesTheClipUnlessItRetriggers) {
    struct Case {
        const char* name;
        bool retrigger;
        float askFor;  // seconds of requests at every step, then a pause of a second, then 0.1 s more
        // With retrigger, 0.1 s of asking is 5 frames of 0.02 s and so 5 starts; the 5 frames
        // after the break bring it to 10.
        int starts;    // in all
    } cases[] = {
        {"asked during the clip: it plays on; asked again after the pause: once more", false, 2.0f, 2},
        {"asked every step long after it ended: one held request, one sound; then once more", false, 9.0f, 2},
        {"retriggered: every request starts over", true, 0.1f, 10},
    };
    for (const Case& c : cases) {
        AudioScene a;
        AudioSource& s = a.source("long");  // 3 s
        s.retrigger = c.retrigger;
        auto& asker = s.object().add<KeepsAsking>();
        asker.source = &s;
        for (float t = 0; t < c.askFor - 1e-4f; t += 0.02f) a.engine.frame(0.02f);
        asker.asking = false;
        // Long enough without a request for the sound to end: after 2 s of asking, 1 s of the 3 s
        // clip is left.
        a.advance(3.0f);
        asker.asking = true;  // after a break, a new request
        for (int i = 0; i < 5; ++i) a.engine.frame(0.02f);
        EXPECT_EQ(s.startCount(), c.starts) << c.name;
    }
}

TEST(AudioSource, PlaysOnAwakeAndStopsWhenRemoved) {
    AudioScene a;
    auto& obj = a.scene.createObject("Music");
    auto music = std::make_shared<AudioSource>();
    music->clip = "theme";
    music->loop = true;
    obj.attach(music);
    EXPECT_TRUE(music->isPlaying());
    // Waking starts the sound without a play() call, so it does not count as a request.
    EXPECT_EQ(music->playCount(), 0);
    obj.destroy();
    a.engine.frame(0.02f);
    // Read after one more frame, so the test leaves open whether destroy() itself or that frame
    // silences the source.
    EXPECT_EQ(a.output->events, (std::vector<std::string>{"start theme", "stop theme"}));
}

TEST(AudioSource, WithoutAnOutputPlaysSilently) {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("quiet"));
    // The source wakes here without a clip, so nothing starts until play() is called below.
    auto& s = scene.createObject("Click").add<AudioSource>();
    s.clip = "click";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // 1.1 s in all, past the fallback length that applies when no output can tell the clip's own.
    for (int i = 0; i < 11; ++i) engine.frame(0.1f);
    EXPECT_FALSE(s.isPlaying());

    SilentAudioOutput silent;
    silent.setClipLength("click", 0.25f);
    EXPECT_EQ(silent.clipLength("click"), 0.25f);
    // A length that was not set is reported as unknown, not as zero.
    EXPECT_EQ(silent.clipLength("other"), std::nullopt);
}

}  // namespace
}  // namespace vt
