#pragma once
// The first level played to its end headless: the build list loaded, a progress record written,
// the level started from its build index, and frames of 0.02 s with the autopilot at the
// buttons until the van is gone (and one second more) or the time runs out. What happened on the
// way is recorded as the run goes, from the outside, for the tests to judge.
#include "storage/PlayerData.h"

#include <optional>
#include <string>

namespace vt {

struct LevelRunRecord {
    bool loaded = false;
    double vanGoneAt = -1;   // seconds; -1 while the van was still there at the end
    bool wreckSeen = false;  // a "RagVan" object with a rigid body: the death wreck
    bool finishReplacementSeen = false;
    float startFlags = 0;  // the progress record before the run
    int startLevel = 0;
    float lastVanCount = -1;  // the van's yellowFlag on the last frame it existed
    std::string countText;    // the count on screen at the end
    int yellowFlagsPlaced = 0, yellowFlagsLeft = 0;
    int treesPlaced = 0, treesLeft = 0;
    float minHealth = 1e9f;
    float healthIntoTurret = -1, healthOutOfTurret = -1;
    float healthIntoDrone = -1, healthOutOfDrone = -1;
    float closestZombie = 1e9f;   // distance from the van, centre to centre
    bool zombieAttacked = false;  // some zombie's "Z_attacks" was on
    // The zombies sleep until the van enters their wake volume: where the van's front was, from
    // the volume's start, when the first zombie woke (negative: before it reached the volume); how
    // far a woken zombie stood from the still figure it replaced; the most one came at the van (m).
    float zombiesWokeInto = -1e9f, zombieWokeAwayFromFigure = 0, zombieRunAfterWake = 0;
    bool gunFired = false;
    bool tracerSeen = false;  // a drone shot's tracer line
    bool cameraFlying = false, cameraVictorious = false;
    bool fanCheering = false;  // the fan at the finish in its victory pose, its pulse shown
    int bluePulses = 0;        // particles the blue flags' pulses gave off
    bool flareLit = false;     // the supply crate's flare after its landing
    int walkMessages = 0, runMessages = 0;
    int warnings = 0, errors = 0;
    std::string firstProblem;  // the first warning or error, for failure messages
    bool vanOutsideRoad = false;
    std::optional<PlayerData> stored;  // the progress file after the run
};

// Plays the level once; `seconds` caps the game time.
LevelRunRecord playLevel1(double seconds = 240);

}  // namespace vt
