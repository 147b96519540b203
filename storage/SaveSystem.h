#pragma once
// Saves and loads the progress record in the progress file, <data folder>/player.data.
// A load gives the record of a save made before it that is still being written; otherwise it
// reads the file, unless the kernel has reported no change to the file since the last load read a
// sound record from it (ProgressReadCache), in which case it gives that record again.
//
// With background writes on (the game turns them on at start), a save hands its record to a
// writer thread and returns at once; the file on disk is still always one whole record. A kill
// loses at most the saves made while the writer was busy with its last write.
//
// Each save that replaces a sound record first keeps that record as <progress file>.backup, and a
// file that does not hold a record is moved aside as <progress file>.damaged-<time> before the new
// one is written, so no save ever destroys the last good progress. The loader falls back to the
// backup, with a warning, when the progress file is missing or damaged.
#include <optional>
#include <string>
#include <type_traits>

#include "storage/PlayerData.h"

namespace vt {

class SaveSystem {
public:
    static std::string progressPath();
    static std::string backupPath();

    // Replaces the progress file as a whole (through a synced temporary file and a rename),
    // so an interrupted save leaves the previous file as it was. A failure is logged; the
    // result only tells tests whether the file was written (with background writes: queued).
    static bool SavePlayer(const PlayerData& data);
    // A save that returns once the record is on the device, whether or not background writes are
    // on: for a save that something stored elsewhere must never get ahead of (the reward's claim
    // time). False when it could not be written.
    static bool SavePlayerOnDisk(const PlayerData& data);
    template <class P, class = std::enable_if_t<!std::is_same_v<P, PlayerData>>>
    static bool SavePlayer(const P& player) {
        return SavePlayer(PlayerData(player));
    }

    // None, with an error in the log, when the file is missing or damaged and no sound backup
    // stands in for it; none without a message when the file holds an object of another class.
    static std::optional<PlayerData> LoadPlayer();
    // Whether there is a progress file (or a save on its way to one), without reading it; answered
    // without a look at the disk while the file is as the last load found it.
    static bool hasProgress();

    // Off: each save writes the file before it returns, on the caller's thread.
    static void setBackgroundWrites(bool on);
    static bool backgroundWrites();
    // Waits until every save asked for so far is written; false when one failed since the last wait.
    static bool waitForSaves();
};

}  // namespace vt
