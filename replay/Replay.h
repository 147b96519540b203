#pragma once
// One recorded run of a level: what it started from, every frame's time and clock and the input
// that came before it, the van's line, and how it ended. Playing the frames from the start state
// gives the same run again, to the frame (see ReplayFile.h for the file, ReplaySession for playback).
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/SafeArea.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// Everything the run depends on besides its frames.
struct ReplayStart {
    std::string gameVersion;      // of the game that recorded it
    std::uint64_t contentId = 0;  // the level's scene file and the shared templates, hashed
    std::string scene;            // its name in the build list
    int buildIndex = -1;
    std::string recordedAt;  // local date and time, "yyyy-MM-dd HH:mm:ss"
    float fixedStep = 0.02f;
    int maxStepsPerFrame = 8;
    // The progress record the run started from (the purchases and the gift depend on its flags).
    bool hasProgress = false;
    std::int32_t level = 0;
    float yellowFlag = 0;
    // The local clock when the scene started, in seconds since 0001-01-01 (the gift reads it).
    std::int64_t clockSeconds = 0;
    // The whole preference store (the run variant's counters, the gift's time, the hints' counts...).
    std::vector<PreferenceStore::Entry> preferences;
    InputState input;
    ScreenInsets safeArea;
    // The app paused into a menu from the game's pause button, letting go of every key and the
    // stick as it did (the window); playback does the same.
    bool pauseReleasesInput = false;
};

// A widget pressed by an input event, by the names and places among same-named siblings from a
// scene root down to it.
struct ObjectPath {
    struct Step {
        std::string name;
        std::uint32_t index = 0;  // among the siblings (or roots) of the same name, in creation order
        bool operator==(const Step& o) const { return index == o.index && name == o.name; }
    };
    std::vector<Step> steps;
    bool operator==(const ObjectPath& o) const { return steps == o.steps; }
};

struct ReplayEvent {
    InputEvent input;  // its widget stays null: widgetPath names it
    ObjectPath widgetPath;
};

struct ReplayFrame {
    float dt = 0;                     // the frame time given to the engine
    std::int64_t clockStep = 0;       // seconds the clock moved since the frame before (or the start)
    std::vector<ReplayEvent> events;  // the input that came before the frame, in order
};

// The van's place every few physics steps once it set off, in whole millimetres, from the frames
// that ended at or after each sample's step; the last sample is where the run ended.
struct RunTrack {
    static constexpr std::uint32_t kStepsPerSample = 5;
    struct Sample {
        std::uint32_t step = 0;  // physics steps since the van set off
        std::int32_t x = 0, y = 0, z = 0;
        bool operator==(const Sample& o) const { return step == o.step && x == o.x && y == o.y && z == o.z; }
        bool operator!=(const Sample& o) const { return !(*this == o); }
    };
    std::vector<Sample> samples;
};

struct ReplayOutcome {
    // Left: the scene was left (or the game closed) while the van was still on the road.
    enum class End : std::uint8_t { Left = 0, Finished = 1, Crashed = 2, ShotDown = 3 };
    End end = End::Left;
    std::string cause;         // what wrecked the van, as the retry screen names it
    std::uint32_t frames = 0;  // the frames the run took, the last one included
    double time = 0;           // seconds from setting off to the end, as the run's record keeps them
    std::int32_t flags = 0;    // yellow flags taken
    float health = 0;          // the van's health when last seen on the road
    float distance = 0;        // metres along the road
    bool hasProgress = false;  // the progress record as the run left it
    std::int32_t level = 0;
    float yellowFlag = 0;

    bool finished() const { return end == End::Finished; }
    // Bit for bit, floats included; the first field that differs in `what`.
    bool sameAs(const ReplayOutcome& o, std::string* what = nullptr) const;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    RunTrack track;
    ReplayOutcome outcome;
};

// "finished", "crashed", "shot down" or "left".
const char* endName(ReplayOutcome::End end);

}  // namespace vt
