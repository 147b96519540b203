#pragma once
// Every text the window's own dialogs show (the pause menu and the local services' screens), in
// one place for translating.
namespace vt::overlay_text {

// The pause menu.
inline constexpr const char* kPaused = "Paused";
inline constexpr const char* kResume = "Resume";
inline constexpr const char* kRetry = "Retry";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kQuit = "Quit";
inline constexpr const char* kEscapeResumes = "Escape resumes";

// The first sign-in.
inline constexpr const char* kSignInTitle = "Sign in";
inline constexpr const char* kChooseName = "Choose the name other players see on the leaderboard.";
inline constexpr const char* kNameLength = "Up to %d characters";
inline constexpr const char* kSignIn = "Sign in";
inline constexpr const char* kNotNow = "Not now";

// The leaderboard and the achievements.
inline constexpr const char* kLeaderboardTitle = "Leaderboard";
inline constexpr const char* kRank = "Rank";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kReached = "Reached";
inline constexpr const char* kNoScores = "No scores yet";
inline constexpr const char* kYourRank = "Your rank: ";
inline constexpr const char* kPostToAppear = "Post your level to appear here";
inline constexpr const char* kAchievementsTitle = "Achievements";
inline constexpr const char* kUnlocked = "Unlocked ";
inline constexpr const char* kLocked = "Locked";
inline constexpr const char* kSignedInAs = "Signed in as ";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kCloses = "Escape, back or B closes";

// The share sheet.
inline constexpr const char* kShareTitle = "Share";
inline constexpr const char* kNoPicture = "(no picture)";
// "The picture is saved as shared img.png in" and the folder on the next line.
inline constexpr const char* kPictureSaved = "The picture is saved as ";
inline constexpr const char* kPictureIn = " in";
inline constexpr const char* kCopyText = "Copy text";
inline constexpr const char* kOpenFolder = "Open folder";
inline constexpr const char* kCancel = "Cancel";

// The rating.
inline constexpr const char* kRateTitle = "Rate Vantrek";
inline constexpr const char* kRateAsk = "Enjoying the ride? Pick the stars to rate it.";
inline constexpr const char* kSubmit = "Submit";

}  // namespace vt::overlay_text
