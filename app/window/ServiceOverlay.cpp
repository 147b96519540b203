/*
 * Draws the open service screen and the pending notices through a DialogKit, afresh each frame.
 * draw() asks ServiceScreens for the top screen, resets the state kept per screen when that has
 * changed, and picks a drawing method by the screen's dynamic type. Presses go straight back to
 * the screen as calls such as confirm() or dismiss(). What lasts between frames here is the typed
 * name and the shared picture's texture, so a GL context must be current whenever the top screen
 * changes and at destruction.
 */
#include "app/window/ServiceOverlay.h"

#include "app/window/DialogKit.h"
#include "app/window/GlApi.h"
#include "app/window/OverlayTexts.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/ProfileName.h"
#include "platform/services/ServiceScreens.h"

#include <imgui.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vt {

namespace {

namespace t = overlay_text;
using Tone = DialogKit::Tone;

constexpr std::uint32_t kHint = IM_COL32(0xc8, 0xd0, 0xe0, 0xff);
constexpr std::uint32_t kHighlight = IM_COL32(0xff, 0xd2, 0x1f, 0xff);
constexpr std::uint32_t kDimmed = IM_COL32(0x8a, 0x93, 0xa6, 0xff);
constexpr std::uint32_t kLink = IM_COL32(0x7f, 0xb2, 0xff, 0xff);
// Widths in canvas units.
constexpr float kLine = 900;
constexpr float kButton = 320;
constexpr float kGap = 24;

// Sixteen characters of the extended ISO form are ten for the date, one separator and five for
// hours and minutes, so the seconds drop off.
std::string dateText(const LocalDateTime& when) { return when.iso().substr(0, 16); }

// A five-pointed star centred on c.
void drawStar(ImDrawList& list, ImVec2 c, float outer, ImU32 colour) {
    const float inner = outer * 0.42f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up (minus a quarter turn, as y grows downwards) and steps 36 degrees, so
        // even indices are tips and odd ones the notches between them.
        const float a = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = ImVec2(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    // The star is not convex: a pentagon in the middle and a triangle per point.
    ImVec2 pentagon[5] = {points[1], points[3], points[5], points[7], points[9]};
    list.AddConvexPolyFilled(pentagon, 5, colour);
    // Each tip joins the notches on either side. Adding 9 modulo 10 steps back by one without
    // going negative: tip 0 takes points 9 and 1.
    for (int i = 0; i < 10; i += 2) list.AddTriangleFilled(points[(i + 9) % 10], points[i], points[i + 1], colour);
}

// The foot of the game services' own screens: who is signed in, and the way out.
void closingLines(DialogKit& kit, const std::string& playerName, ServiceScreen& screen) {
    // Ends the dialog as well, so a caller opens it with kit.begin() and must not call kit.end()
    // itself.
    kit.text(t::kSignedInAs + playerName, DialogKit::kSmallSize, kHint);
    kit.row(kButton);
    if (kit.button("close", t::kClose, Tone::Back, kButton)) screen.dismiss();
    kit.text(t::kCloses, DialogKit::kSmallSize, kHint);
    kit.end();
}

}  // namespace

ServiceOverlay::~ServiceOverlay() { releaseThumbnail(); }

bool ServiceOverlay::wantsFrame(const ServiceScreens& screens) {
    // Notices count too, because draw() shows them even with no screen open.
    return screens.anyOpen() || !screens.notifications().empty();
}

void ServiceOverlay::draw(ServiceScreens& screens, DialogKit& kit) {
    ServiceScreen* screen = screens.top();
    // Runs once per change of screen, so the picture is decoded once and not every frame, and a
    // name typed earlier does not carry over.
    if (screen != current_) {
        current_ = screen;
        name_[0] = '\0';
        releaseThumbnail();
        if (auto* share = dynamic_cast<ShareScreen*>(screen)) loadThumbnail(share->picture());
    }
    // With no screen open every cast of the null pointer gives null, so no branch runs and just
    // the notices are drawn.
    if (auto* s = dynamic_cast<SignInScreen*>(screen)) drawSignIn(*s, kit);
    else if (auto* l = dynamic_cast<LeaderboardScreen*>(screen)) drawLeaderboard(*l, kit);
    else if (auto* a = dynamic_cast<AchievementsScreen*>(screen)) drawAchievements(*a, kit);
    else if (auto* sh = dynamic_cast<ShareScreen*>(screen)) drawShare(*sh, kit);
    else if (auto* r = dynamic_cast<ReviewScreen*>(screen)) drawReview(*r, kit);
    float y = 16;
    // Each notice returns the height at which the next one starts, which stacks them.
    for (const auto& note : screens.notifications()) y = kit.notice(note.text, y);
}

void ServiceOverlay::drawSignIn(SignInScreen& screen, DialogKit& kit) {
    kit.begin("sign-in", t::kSignInTitle);
    kit.wrapped(t::kChooseName, kLine);
    kit.row(640);
    const bool entered = kit.textField("name", name_, sizeof name_, 640);
    char limit[64];
    // kNameLength is used as a printf format, so its conversion must match the type of
    // kMaxProfileNameLength.
    std::snprintf(limit, sizeof limit, t::kNameLength, kMaxProfileNameLength);
    kit.text(limit, DialogKit::kSmallSize, kHint);
    kit.problem(screen.problem());
    kit.row(2 * kButton + kGap);
    // The button stands before `entered` because || stops at the first true value: the other way
    // round, the button would not be drawn in the frame that Enter is pressed.
    if (kit.button("sign-in", t::kSignIn, Tone::Go, kButton) || entered) screen.confirm(name_);
    kit.sameLine(kGap);
    if (kit.button("not-now", t::kNotNow, Tone::Back, kButton)) screen.decline();
    kit.end();
}

void ServiceOverlay::drawLeaderboard(LeaderboardScreen& screen, DialogKit& kit) {
    kit.begin("leaderboard", t::kLeaderboardTitle);
    // The headings and the rows share these widths, which keeps them in line.
    const std::vector<float> columns = {120, 440, 140, 320};
    for (const LeaderboardView& board : screen.boards()) {
        kit.text(board.title, DialogKit::kTextSize, kHighlight);
        if (board.top.empty()) {
            kit.text(t::kNoScores, DialogKit::kSmallSize, kHint);
        } else {
            kit.cells({t::kRank, t::kPlayer, t::kLevel, t::kReached}, columns, DialogKit::kSmallSize, kHint);
            auto row = [&](const LeaderboardRow& r, bool mine) {
                kit.cells({std::to_string(r.rank), r.name, std::to_string(r.score), dateText(r.reached)}, columns,
                          DialogKit::kSmallSize, mine ? kHighlight : 0);
            };
            bool playerShown = false;
            for (const auto& r : board.top) {
                // Compared by profile id, so another player with the same name is not highlighted.
                const bool mine = board.player && board.player->profileId == r.profileId;
                playerShown = playerShown || mine;
                row(r, mine);
            }
            // A player ranked 37th under a top ten gets an extra row at the end; one ranked 3rd is
            // highlighted in place and not repeated.
            if (board.player && !playerShown) row(*board.player, true);
        }
        if (board.player) kit.text(t::kYourRank + std::to_string(board.player->rank), DialogKit::kSmallSize);
        else kit.text(t::kPostToAppear, DialogKit::kSmallSize, kHint);
        kit.spacing();
    }
    closingLines(kit, screen.playerName(), screen);
}

void ServiceOverlay::drawAchievements(AchievementsScreen& screen, DialogKit& kit) {
    kit.begin("achievements", t::kAchievementsTitle);
    for (const AchievementView& a : screen.achievements()) {
        kit.text(a.title, DialogKit::kTextSize, a.unlocked ? kHighlight : kDimmed);
        kit.wrapped(a.description, kLine, DialogKit::kSmallSize);
        // The date is read only once unlocked. The cast below cuts the fraction, so progress of
        // 99.9 reads 99% and not 100%.
        if (a.unlocked) kit.text(t::kUnlocked + dateText(a.unlockedAt), DialogKit::kSmallSize, kHint);
        else
            kit.text(std::string(t::kLocked) + " (" + std::to_string(static_cast<int>(a.progress)) + "%)",
                     DialogKit::kSmallSize, kHint);
        kit.spacing();
    }
    closingLines(kit, screen.playerName(), screen);
}

void ServiceOverlay::drawShare(ShareScreen& screen, DialogKit& kit) {
    kit.begin("share", t::kShareTitle);
    // No texture means there was no path or the picture could not be decoded. The width test also
    // guards the division below.
    if (texture_ && thumbWidth_ > 0) {
        const float w = 640;
        // Keeps the picture's proportions: 1920 by 1080 is drawn 640 by 360.
        kit.image(texture_, w, w * static_cast<float>(thumbHeight_) / static_cast<float>(thumbWidth_));
    } else {
        kit.text(t::kNoPicture, DialogKit::kSmallSize, kHint);
    }
    kit.text(screen.request().subject(), DialogKit::kTextSize, kHighlight);
    kit.wrapped(screen.request().text(), kLine);
    if (!screen.request().url().empty()) kit.text(screen.request().url(), DialogKit::kSmallSize, kLink);
    if (!screen.picture().empty()) {
        const std::filesystem::path picture(screen.picture());
        kit.wrapped(
            t::kPictureSaved + picture.filename().string() + t::kPictureIn + "\n" + picture.parent_path().string(),
            kLine, DialogKit::kSmallSize, kHint);
    }
    kit.problem(screen.problem());
    // Three buttons of 280 and two gaps make 888, within kLine; at kButton's width they would take
    // 1008.
    kit.row(3 * 280 + 2 * kGap);
    if (kit.button("copy", t::kCopyText, Tone::Plain, 280)) screen.copyText();
    kit.sameLine(kGap);
    if (kit.button("folder", t::kOpenFolder, Tone::Plain, 280)) screen.openFolder();
    kit.sameLine(kGap);
    if (kit.button("cancel", t::kCancel, Tone::Back, 280)) screen.cancel();
    kit.end();
}

void ServiceOverlay::drawReview(ReviewScreen& screen, DialogKit& kit) {
    kit.begin("review", t::kRateTitle);
    kit.wrapped(t::kRateAsk, kLine);
    constexpr float kStar = 110;
    // One gap fewer than stars: five stars would need 5 * 110 + 4 * 24 = 646.
    kit.row(ReviewScreen::kMaxStars * kStar + (ReviewScreen::kMaxStars - 1) * kGap);
    for (int i = 1; i <= ReviewScreen::kMaxStars; ++i) {
        Rect where;
        bool focused = false;
        const std::string id = "star" + std::to_string(i);
        if (kit.square(id.c_str(), kStar, where, focused)) screen.pick(i);
        // IsItemHovered() asks about the last item submitted, so nothing may be drawn between
        // kit.square() and here. Hovering lights that star alone: with 3 picked, pointing at the
        // fifth lights 1 to 3 and 5.
        const bool lit = i <= screen.stars() || ImGui::IsItemHovered();
        drawStar(*ImGui::GetWindowDrawList(), ImVec2(where.x + where.width * 0.5f, where.y + where.height * 0.5f),
                 where.width * 0.45f, lit ? IM_COL32(255, 205, 60, 255) : IM_COL32(110, 110, 120, 255));
        if (i < ReviewScreen::kMaxStars) kit.sameLine(kGap);
    }
    kit.row(2 * kButton + kGap);
    // The last argument stays false until a star has been picked.
    if (kit.button("submit", t::kSubmit, Tone::Go, kButton, screen.stars() > 0)) screen.submit();
    kit.sameLine(kGap);
    if (kit.button("not-now", t::kNotNow, Tone::Back, kButton)) screen.notNow();
    kit.end();
}

void ServiceOverlay::loadThumbnail(const std::string& path) {
    // Expects releaseThumbnail() to have run, as in draw(): an early return then leaves texture_
    // at 0, and no earlier texture is overwritten undeleted.
    if (path.empty()) return;
    int w = 0, h = 0, channels = 0;
    // Asks for three channels whatever the file holds, to match GL_RGB in the upload.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!pixels) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // There are no mipmaps, and GL's default minifying filter needs them, so the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The rows are packed without padding: at 101 pixels a row has 303 bytes, where GL's default
    // alignment of 4 would step 304 and skew the picture. The default is put back after the
    // upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    stbi_image_free(pixels);
    thumbWidth_ = w;
    thumbHeight_ = h;
}

void ServiceOverlay::releaseThumbnail() {
    if (texture_) glDeleteTextures(1, &texture_);
    // Zeroed so that a second call deletes nothing and drawShare() falls back to its text.
    texture_ = 0;
    thumbWidth_ = thumbHeight_ = 0;
}

}  // namespace vt
