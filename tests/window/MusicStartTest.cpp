// A player who turned the music off hears none of it when a scene starts: the sound of the window
// is recorded through SDL's disk driver while the menu or a level opens, with the stored music
// level at 0, and the recording stays silent although the scene's music track has started.
#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "app/window/GameWindow.h"
#include "app/window/MixerAudioOutput.h"
#include "app/window/SoundDevice.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace vt {
namespace {

namespace fs = std::filesystem;

struct Recording {
    std::size_t frames = 0;  // sample frames (both channels)
    int peak = 0;
    double firstLoudAt = -1;  // seconds into the recording, -1 when never
};

// 16-bit stereo at the device's rate, as the disk driver writes it.
Recording readRecording(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    Recording r;
    r.frames = samples.size() / 2;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int v = std::abs(int(samples[i]));
        const std::size_t frame = i / 2;  // two channels a frame
        if (v > 0 && r.firstLoudAt < 0) r.firstLoudAt = double(frame) / SoundDevice::kSampleRate;
        r.peak = std::max(r.peak, v);
    }
    return r;
}

TEST(MusicStart, TheStoredMusicLevelHoldsFromTheScenesFirstSample) {
    struct Case {
        const char* scene;
        const char* music;
        float level;       // the stored music level
        bool builtBefore;  // the scene built before the window opens, as the game starts
    } cases[] = {{"Menu", "music_menu", 0, false},    {"Level1", "music_level", 0, false},
                 {"Menu", "music_menu", 0.8f, false}, {"Level1", "music_level", 0.8f, false},
                 {"Menu", "music_menu", 0.8f, true},  {"Menu", "music_menu", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at music level " + std::to_string(c.level) +
                     (c.builtBefore ? ", built before the window" : ""));
        ScopedAppFolders folders;
        Settings::profile.reset();
        const fs::path sound = fs::path(folders.rootPath()) / "sound.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        Recording heard;
        {
            Engine engine;
            provideServices(engine);
            engine.sharedService<PreferenceStore>()->setFloat("Settings_music", c.level);
            // A level's countdown ticks are sound effects: muted too, the recording holds the music alone.
            engine.sharedService<PreferenceStore>()->setFloat("Settings_effects", 0.0f);
            std::vector<LoadError> errors;
            ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
            std::unique_ptr<Scene> early = c.builtBefore ? buildStartScene(engine, c.scene, VANTREK_CONTENT) : nullptr;
            GameWindow window(engine);
            GameWindowOptions o;
            o.window.width = 640;
            o.window.height = 360;
            o.window.vsync = false;
            o.frameCap = 0;
            o.sound = true;
            o.contentFolder = VANTREK_CONTENT;
            o.pauseOnFocusLoss = false;
            std::string error;
            ASSERT_TRUE(window.open(o, error)) << error;
            if (early) engine.adoptScene(std::move(early));
            else ASSERT_TRUE(startScene(engine, c.scene, VANTREK_CONTENT));
            // The disk driver writes in real time: play a little over a second of it, the game
            // paced to the clock as a player sees it (unpaced, fast frames would take the van to its
            // first flag, whose sound is not music, within that second).
            const auto start = std::chrono::steady_clock::now();
            const auto until = start + std::chrono::milliseconds(1300);
            for (int f = 1; std::chrono::steady_clock::now() < until; ++f) {
                ASSERT_TRUE(window.runFrame(1.0f / 60));
                std::this_thread::sleep_until(start + f * std::chrono::microseconds(16667));
            }
            ASSERT_NE(window.audio(), nullptr);
            EXPECT_EQ(window.audio()->record(c.music).voicesStarted, 1) << "the music track started";
        }  // the window closes the device, which ends the file
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        const Recording r = readRecording(sound);
        EXPECT_GE(r.frames, std::size_t(SoundDevice::kSampleRate)) << "a second or more was recorded";
        if (c.level == 0) EXPECT_EQ(r.peak, 0) << "music heard from " << r.firstLoudAt << " s";
        else EXPECT_GT(r.peak, 1000) << "the music is heard";
        Settings::profile.reset();
    }
}

}  // namespace
}  // namespace vt
