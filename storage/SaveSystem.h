#pragma once
// Saves and loads the progress record in the progress file, <data folder>/player.data.
// Nothing is cached: every load reads the file again.
#include <optional>
#include <string>
#include <type_traits>

#include "storage/PlayerData.h"

namespace vt {

class SaveSystem {
public:
    static std::string progressPath();

    // Replaces the progress file as a whole (through a synced temporary file and a rename),
    // so an interrupted save leaves the previous file as it was. A failure is logged; the
    // result only tells tests whether the file was written.
    static bool SavePlayer(const PlayerData& data);
    template <class P, class = std::enable_if_t<!std::is_same_v<P, PlayerData>>>
    static bool SavePlayer(const P& player) {
        return SavePlayer(PlayerData(player));
    }

    // None, with an error in the log, when the file is missing or damaged; none without a
    // message when the file holds an object of another class.
    static std::optional<PlayerData> LoadPlayer();
};

}  // namespace vt
