/*
 * Draws the service dialogs and notifications with Dear ImGui, rebuilding them from the screens'
 * state on each call. draw() takes the top screen, resets the overlay's own state when that screen
 * has changed, then picks the drawing method by the screen's dynamic type. Button presses go
 * straight back to the screen object as calls such as confirm() or dismiss(). It has to run inside
 * an ImGui frame, with a current OpenGL context whenever a picture is loaded or released.
 */
#include "app/window/ServiceOverlay.h"

#include <epoxy/gl.h>
#include "platform/services/GameServiceScreens.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/ProfileName.h"
#include "platform/services/ServiceScreens.h"

#include <imgui.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vt {

namespace {

constexpr ImGuiWindowFlags kDialogFlags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar;
const ImVec4 kProblem(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 kHighlight(1.0f, 0.85f, 0.3f, 1.0f);

// Dialogs grow with the screen's height so that they read well from a sofa as on a laptop.
float dialogScale() { return std::clamp(ImGui::GetIO().DisplaySize.y / 500.0f, 0.6f, 2.0f); }

// A design width at the dialog scale, never wider than most of the screen.
float fit(float design) { return std::min(design * dialogScale(), ImGui::GetIO().DisplaySize.x * 0.85f); }

// A dimmed screen that also takes every click meant for the game, and a centred dialog on it.
bool beginDialog(const char* title) {
    // The caller must call ImGui::End() whatever this returns, because ImGui pairs End with Begin
    // even for a window it skips.
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::SetNextWindowBgAlpha(0.55f);
    // NoBringToFrontOnFocus keeps a click on the backdrop from raising it over the dialog.
    ImGui::Begin("##service-backdrop", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // Asked for on every frame, so the dialog takes focus back after a click on the backdrop.
    ImGui::SetNextWindowFocus();
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(io.DisplaySize.x * 0.95f, io.DisplaySize.y * 0.95f));
    const bool open = ImGui::Begin(title, nullptr, kDialogFlags);
    // The font scale belongs to the current window, so it can only be set after Begin.
    ImGui::SetWindowFontScale(dialogScale());
    return open;
}

// Unformatted output with an explicit end, so a percent sign in a name or message is not read as a
// format.
void text(const std::string& s) { ImGui::TextUnformatted(s.c_str(), s.c_str() + s.size()); }

// The wrap position is measured from the window's left edge, not from the cursor, hence the sum.
void wrapped(const std::string& s, float width) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    text(s);
    ImGui::PopTextWrapPos();
}

void problem(const std::string& s) {
    if (s.empty()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, kProblem);
    text(s);
    ImGui::PopStyleColor();
}

// Keeps at most 16 characters: 2024-05-01T18:30:00 would be cut after the minutes.
std::string dateText(const LocalDateTime& t) { return t.iso().substr(0, 16); }

// A five-pointed star centred on c.
void drawStar(ImDrawList* list, ImVec2 c, float outer, ImU32 colour) {
    const float inner = outer * 0.42f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is straight up because screen y grows downwards, and steps
        // by 36 degrees. Even points are tips and odd ones are the notches between them.
        const float a = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = ImVec2(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    // The star is not convex: a pentagon in the middle and a triangle per point.
    ImVec2 pentagon[5] = {points[1], points[3], points[5], points[7], points[9]};
    list->AddConvexPolyFilled(pentagon, 5, colour);
    // Each tip is joined to the notches on both sides; for tip 0 the previous notch wraps round to
    // point 9.
    for (int i = 0; i < 10; i += 2) list->AddTriangleFilled(points[(i + 9) % 10], points[i], points[i + 1], colour);
}

}  // namespace

// Deleting a texture needs its GL context to be current, so the overlay has to go before the
// context does.
ServiceOverlay::~ServiceOverlay() { releaseThumbnail(); }

bool ServiceOverlay::wantsFrame(const ServiceScreens& screens) {
    return screens.anyOpen() || !screens.notifications().empty();
}

void ServiceOverlay::draw(ServiceScreens& screens) {
    ServiceScreen* screen = screens.top();
    // A different top screen starts with an empty name, a fresh request for keyboard focus and no
    // picture. The old texture is released before the new one is loaded, because loadThumbnail()
    // overwrites the handle. The picture is decoded here once per change and not on every frame.
    if (screen != current_) {
        current_ = screen;
        name_[0] = '\0';
        focusName_ = true;
        releaseThumbnail();
        if (auto* share = dynamic_cast<ShareScreen*>(screen)) loadThumbnail(share->picture());
    }
    // With no screen open the pointer is null, every cast gives null and no dialog is drawn, but
    // notifications still are.
    if (auto* s = dynamic_cast<SignInScreen*>(screen)) drawSignIn(*s);
    else if (auto* l = dynamic_cast<LeaderboardScreen*>(screen)) drawLeaderboard(*l);
    else if (auto* a = dynamic_cast<AchievementsScreen*>(screen)) drawAchievements(*a);
    else if (auto* sh = dynamic_cast<ShareScreen*>(screen)) drawShare(*sh);
    else if (auto* r = dynamic_cast<ReviewScreen*>(screen)) drawReview(*r);
    drawNotifications(screens);
}

void ServiceOverlay::drawSignIn(SignInScreen& screen) {
    if (beginDialog("Sign in")) {
        wrapped("Choose the name other players see on the leaderboard.", fit(360));
        ImGui::SetNextItemWidth(fit(320));
        // Focus goes to the next widget, the name field. It is requested once, since asking on
        // every frame would keep pulling focus away from the buttons.
        if (focusName_) {
            ImGui::SetKeyboardFocusHere();
            focusName_ = false;
        }
        const bool entered = ImGui::InputText("##name", name_, sizeof name_, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::TextDisabled("Up to %d characters", kMaxProfileNameLength);
        problem(screen.problem());
        // The button stands left of the || so that it is still drawn on the frame Enter is
        // pressed. The screen is used again below, so confirm() must leave it alive.
        if (ImGui::Button("Sign in", ImVec2(fit(150), 0)) || entered) screen.confirm(name_);
        ImGui::SameLine();
        if (ImGui::Button("Not now", ImVec2(fit(150), 0))) screen.decline();
    }
    ImGui::End();
}

void ServiceOverlay::drawLeaderboard(LeaderboardScreen& screen) {
    if (beginDialog("Leaderboard")) {
        for (const LeaderboardView& board : screen.boards()) {
            text(board.title);
            // The board's id keeps the tables apart within one window. EndTable belongs only to a
            // BeginTable that returned true, so it stays inside this branch.
            if (board.top.empty()) ImGui::TextDisabled("No scores yet");
            else if (ImGui::BeginTable(board.id.c_str(), 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
                ImGui::TableSetupColumn("Rank", ImGuiTableColumnFlags_WidthFixed, fit(50));
                ImGui::TableSetupColumn("Player", ImGuiTableColumnFlags_WidthFixed, fit(200));
                ImGui::TableSetupColumn("Level", ImGuiTableColumnFlags_WidthFixed, fit(60));
                ImGui::TableSetupColumn("Reached", ImGuiTableColumnFlags_WidthFixed, fit(150));
                ImGui::TableHeadersRow();
                auto row = [](const LeaderboardRow& r, bool mine) {
                    if (mine) ImGui::PushStyleColor(ImGuiCol_Text, kHighlight);
                    ImGui::TableNextRow();
                    ImGui::TableNextColumn();
                    text(std::to_string(r.rank));
                    ImGui::TableNextColumn();
                    text(r.name);
                    ImGui::TableNextColumn();
                    text(std::to_string(r.score));
                    ImGui::TableNextColumn();
                    text(dateText(r.reached));
                    if (mine) ImGui::PopStyleColor();
                };
                // Tracks whether the player is already among the top rows. If the list holds ranks
                // 1 to 10 and the player is 42nd, their row is added below the tenth; a player
                // ranked 3rd is only highlighted in place.
                bool playerShown = false;
                for (const auto& r : board.top) {
                    const bool mine = board.player && board.player->profileId == r.profileId;
                    playerShown = playerShown || mine;
                    row(r, mine);
                }
                if (board.player && !playerShown) row(*board.player, true);
                ImGui::EndTable();
            }
            if (board.player) text("Your rank: " + std::to_string(board.player->rank));
            else ImGui::TextDisabled("Post a level to appear here");
            ImGui::Spacing();
        }
        text("Signed in as " + screen.playerName());
        if (ImGui::Button("Close", ImVec2(fit(150), 0))) screen.dismiss();
        ImGui::SameLine();
        ImGui::TextDisabled("Escape, back or B closes");
    }
    ImGui::End();
}

void ServiceOverlay::drawAchievements(AchievementsScreen& screen) {
    if (beginDialog("Achievements")) {
        for (const AchievementView& a : screen.achievements()) {
            // The colour covers the title alone; it is popped before the description.
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  a.unlocked ? kHighlight : ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
            text(a.title);
            ImGui::PopStyleColor();
            wrapped(a.description, fit(420));
            if (a.unlocked) text("Unlocked " + dateText(a.unlockedAt));
            else text("Locked (" + std::to_string(static_cast<int>(a.progress)) + "%)");
            ImGui::Separator();
        }
        text("Signed in as " + screen.playerName());
        if (ImGui::Button("Close", ImVec2(fit(150), 0))) screen.dismiss();
        ImGui::SameLine();
        ImGui::TextDisabled("Escape, back or B closes");
    }
    ImGui::End();
}

void ServiceOverlay::drawShare(ShareScreen& screen) {
    if (beginDialog("Share")) {
        // A zero handle means there was no path or the picture could not be decoded.
        if (texture_) {
            const float w = fit(360);
            // Keeps the picture's proportions: 1280 by 720 drawn 360 wide comes out 202.5 high.
            // The test avoids dividing by zero.
            const float h =
                thumbWidth_ > 0 ? w * static_cast<float>(thumbHeight_) / static_cast<float>(thumbWidth_) : 0;
            ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_)), ImVec2(w, h));
        } else {
            ImGui::TextDisabled("(no picture)");
        }
        text(screen.request().subject());
        wrapped(screen.request().text(), fit(360));
        text(screen.request().url());
        problem(screen.problem());
        if (ImGui::Button("Copy text", ImVec2(fit(115), 0))) screen.copyText();
        ImGui::SameLine();
        if (ImGui::Button("Open folder", ImVec2(fit(115), 0))) screen.openFolder();
        ImGui::SameLine();
        if (ImGui::Button("Cancel", ImVec2(fit(115), 0))) screen.cancel();
    }
    ImGui::End();
}

void ServiceOverlay::drawReview(ReviewScreen& screen) {
    if (beginDialog("Rate Vantrek")) {
        wrapped("Enjoying the ride? Tap the stars to rate it.", fit(300));
        const float size = fit(44);
        ImDrawList* list = ImGui::GetWindowDrawList();
        for (int i = 1; i <= ReviewScreen::kMaxStars; ++i) {
            // The buttons share the label "star", so the pushed number is what gives each its own
            // ID.
            ImGui::PushID(i);
            // Read before the button is placed, because placing it moves the cursor on.
            const ImVec2 at = ImGui::GetCursorScreenPos();
            if (ImGui::InvisibleButton("star", ImVec2(size, size))) screen.pick(i);
            // Stars up to the chosen rating are lit, plus the one under the pointer: with a rating
            // of 2 and the pointer on the fourth, stars 1, 2 and 4 light up.
            const bool lit = i <= screen.stars() || ImGui::IsItemHovered();
            drawStar(list, ImVec2(at.x + size * 0.5f, at.y + size * 0.5f), size * 0.45f,
                     lit ? IM_COL32(255, 205, 60, 255) : IM_COL32(110, 110, 120, 255));
            ImGui::PopID();
            if (i < ReviewScreen::kMaxStars) ImGui::SameLine();
        }
        // Submit stays greyed out until a star has been picked.
        ImGui::BeginDisabled(screen.stars() == 0);
        if (ImGui::Button("Submit", ImVec2(fit(150), 0))) screen.submit();
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button("Not now", ImVec2(fit(150), 0))) screen.notNow();
    }
    ImGui::End();
}

void ServiceOverlay::drawNotifications(const ServiceScreens& screens) {
    const ImGuiIO& io = ImGui::GetIO();
    // Notifications stack downwards from the top centre. Two that are 30 pixels high start at 16
    // and 54, as 8 pixels are left between them.
    float y = 16;
    int n = 0;
    for (const auto& note : screens.notifications()) {
        ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, y), ImGuiCond_Always, ImVec2(0.5f, 0));
        ImGui::SetNextWindowBgAlpha(0.85f);
        // The ID comes from the place in the list, so when an earlier note goes, the later ones
        // take over its window.
        const std::string id = "##notification" + std::to_string(n++);
        if (ImGui::Begin(id.c_str(), nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing)) {
            ImGui::PushStyleColor(ImGuiCol_Text, kHighlight);
            text(note.text);
            ImGui::PopStyleColor();
            // The height has to be read before End, while this is still the current window.
            y += ImGui::GetWindowHeight() + 8;
        }
        ImGui::End();
    }
}

// Expects texture_ to be released already. Both early returns leave it at zero, which drawShare()
// shows as a missing picture.
void ServiceOverlay::loadThumbnail(const std::string& path) {
    if (path.empty()) return;
    int w = 0, h = 0, channels = 0;
    // The last argument forces three channels whatever the file holds, matching the GL_RGB upload
    // below.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!pixels) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and none are made here, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed without padding. A picture 5 pixels wide has 15-byte rows, which the default
    // alignment of 4 would read as 16 and so skew; the default is put back afterwards for other
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // glTexImage2D has taken its own copy by now.
    stbi_image_free(pixels);
    thumbWidth_ = w;
    thumbHeight_ = h;
}

// Zeroing the handle lets this run again with nothing loaded, as happens on screen changes and in
// the destructor.
void ServiceOverlay::releaseThumbnail() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    thumbWidth_ = thumbHeight_ = 0;
}

}  // namespace vt
