#pragma once
// Draws the local platform services' screens in the window's overlay frame, as dialogs of the
// window's one look (DialogKit): the sign-in name dialog, the leaderboard, the achievements, the
// share sheet with the picture's thumbnail and where it was saved, and the star rating, plus their
// short notifications. Every name, title and message is drawn as plain text. The picture is read
// from its file once per share sheet.
#include <cstdint>
#include <string>

namespace vt {

class DialogKit;
class ServiceScreen;
class ServiceScreens;

class ServiceOverlay {
public:
    ServiceOverlay() = default;
    ~ServiceOverlay();
    ServiceOverlay(const ServiceOverlay&) = delete;
    ServiceOverlay& operator=(const ServiceOverlay&) = delete;

    // Whether there is anything to draw this frame.
    static bool wantsFrame(const ServiceScreens& screens);
    // Draws in the current overlay frame (a GL context is current).
    void draw(ServiceScreens& screens, DialogKit& kit);

private:
    void drawSignIn(class SignInScreen& screen, DialogKit& kit);
    void drawLeaderboard(class LeaderboardScreen& screen, DialogKit& kit);
    void drawAchievements(class AchievementsScreen& screen, DialogKit& kit);
    void drawShare(class ShareScreen& screen, DialogKit& kit);
    void drawReview(class ReviewScreen& screen, DialogKit& kit);
    void loadThumbnail(const std::string& path);
    void releaseThumbnail();

    const ServiceScreen* current_ = nullptr;  // the screen the fields below belong to
    char name_[64] = {};
    unsigned texture_ = 0;
    int thumbWidth_ = 0, thumbHeight_ = 0;
};

}  // namespace vt
