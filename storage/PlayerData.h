#pragma once
// The progress record: the van's level and its yellow-flag count.
#include <cstdint>
#include <type_traits>

namespace vt {

struct PlayerData {
    int32_t Level = 0;
    float yellowFlag = 0.0f;

    PlayerData() = default;
    PlayerData(int32_t level, float flags) : Level(level), yellowFlag(flags) {}

    // From anything that carries a Level and a yellowFlag (the van), copying both.
    template <class P, class = std::enable_if_t<!std::is_same_v<P, PlayerData>>>
    explicit PlayerData(const P& player)
        : Level(static_cast<int32_t>(player.Level)), yellowFlag(static_cast<float>(player.yellowFlag)) {}
};

}  // namespace vt
