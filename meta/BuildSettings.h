#pragma once
// Settings of the build (CMake cache values): the game-services leaderboard and achievement ids,
// as the game-services console issues them, and the store page the share message links to (empty
// when the game has none).
#if !defined(VANTREK_LEADERBOARD_ID) || !defined(VANTREK_ACHIEVEMENT_ID) || !defined(VANTREK_STORE_LINK)
#error "VANTREK_LEADERBOARD_ID, VANTREK_ACHIEVEMENT_ID and VANTREK_STORE_LINK come from the build"
#endif

namespace vt::build {

inline constexpr const char* kLeaderboardId = VANTREK_LEADERBOARD_ID;
inline constexpr const char* kAchievementId = VANTREK_ACHIEVEMENT_ID;
inline constexpr const char* kStoreLink = VANTREK_STORE_LINK;

}  // namespace vt::build
