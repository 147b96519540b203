#pragma once
// Every text the local services put before the player (their problems and notices), in one place
// for translating. What the dialogs themselves say is the window's (app/window/OverlayTexts.h).
namespace vt::service_text {

inline constexpr const char* kEnterAName = "Enter a name";
inline constexpr const char* kNameNotSaved = "The name could not be saved";
inline constexpr const char* kAchievementUnlocked = "Achievement unlocked: ";
inline constexpr const char* kCannotCopy = "Cannot copy the text: ";
inline constexpr const char* kNoClipboard = "no clipboard";
inline constexpr const char* kCannotOpenFolder = "Cannot open the folder: ";
// Asked again once rated: platform prompts then show nothing, so the player hears why.
inline constexpr const char* kThanksForRating = "Thanks for rating!";

}  // namespace vt::service_text
