#include "storage/SaveSystem.h"

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"
#include "storage/PlayerDataStream.h"

namespace vt {

namespace {
// A real progress file is under 256 bytes; anything far larger is not one, and is not read whole.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::string SaveSystem::progressPath() { return AppFolders::current().dataPath() + "/player.data"; }

bool SaveSystem::SavePlayer(const PlayerData& data) {
    const std::string path = progressPath();
    std::string reason;
    if (AtomicFile::writeWhole(path, PlayerDataStream::encode(data), &reason)) return true;
    Log::error("Could not save the progress to " + path + ": " + reason);
    return false;
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    const std::string path = progressPath();
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!AtomicFile::readWhole(path, bytes, &reason, kMaxFileBytes)) {
        // Asked only after a failed read, so a normal load costs no extra look-up.
        if (!AtomicFile::exists(path)) Log::error("Save file not found in " + path);
        else Log::error("Could not read the save file " + path + ": " + reason);
        return std::nullopt;
    }
    PlayerDataStream::Decoded decoded = PlayerDataStream::decode(bytes);
    switch (decoded.outcome) {
        case PlayerDataStream::Outcome::OtherClass: return std::nullopt;
        case PlayerDataStream::Outcome::Damaged:
            Log::error("The save file " + path + " is damaged: " + decoded.reason);
            return std::nullopt;
        case PlayerDataStream::Outcome::Record: break;
    }
    if (decoded.trailingBytes > 0)
        Log::warning("The save file " + path + " has " + std::to_string(decoded.trailingBytes) +
                     " stray bytes after its record; they are ignored");
    return decoded.data;
}

}  // namespace vt
