// A session with the platform services in the window: the first sign-in typed into its dialog,
// a reward claimed, the leaderboard and the achievements opened and closed with Escape and B, a
// screenshot shared and a rating given. Each dialog is saved as it looks (service-dialogs/ in the
// test's folder) and checked from its pixels.
#include "WindowTestKit.h"

#include "app/game/GameSetup.h"
#include "meta/DailyRewards.h"
#include "meta/PlayGames.h"
#include "meta/RManager.h"
#include "meta/ShareButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalServices.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Player.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <stb/stb_image.h>

#include <cstring>
#include <filesystem>

namespace vt::testing {
namespace {

struct Picture {
    int width = 0, height = 0, channels = 0;
    double meanBrightness = 0;
};

Picture readPicture(const std::string& path) {
    Picture p;
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &p.channels, 0);
    if (!pixels) return p;
    double sum = 0;
    const long n = static_cast<long>(p.width) * p.height * p.channels;
    for (long i = 0; i < n; ++i) sum += pixels[i];
    p.meanBrightness = n > 0 ? sum / static_cast<double>(n) : 0;
    stbi_image_free(pixels);
    return p;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void pushKey(bool down, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    push(e);
}

void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    push(e);
}

class ServiceDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        PlayGames::platform.reset();
        GameServices::resetActive();
        folder = test::screenshotFolder(folders.rootPath(), "service-dialogs");
        prefs = &world.engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        services = provideLocalServices(world.engine, gameServicesAccount(),
                                        std::make_shared<LocalServicesStore>(LocalServicesStore::InMemory{}));
        // The game's own window size, so the dialogs are seen as a player sees them.
        ASSERT_TRUE(world.open(1280, 720));
        ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{12, 5}));
        prefs->setInt(PreferenceKeys::GameLevel, 3);
        prefs->setString(PreferenceKeys::RewardClaimDatetime,
                         Culture::current().formatDateTime(kNow.addSeconds(-5 * std::int64_t{60})));
        buildMenu(*world.engine.activeScene());
    }
    void TearDown() override {
        world.window.reset();
        PlayGames::platform.reset();
        GameServices::resetActive();
    }

    // The services' buttons and the reward panels over the window's tiny scene.
    void buildMenu(Scene& scene) {
        GameObject& van = scene.createObject("Player");
        van.add<Player>().enabled = false;
        GameObject& menu = scene.createObject("Menu");
        games = &menu.add<PlayGames>();
        share = &menu.add<ShareButton>();
        rate = &menu.add<RManager>();
        rewards = &menu.add<DailyRewards>();
        rewards->player = Ref<Player>(van.get<Player>());
        GameObject* canvas = scene.find("Canvas");
        auto panel = [&](const std::string& name, Vec2 corner, Color colour, const std::string& label) {
            GameObject& o = scene.createObject(name, canvas);
            Widget& w = o.add<Widget>();
            w.anchorMin = w.anchorMax = w.pivot = corner;
            w.sizeDelta = {150, 30};
            o.add<Image>().color = colour;
            Text& t = o.add<Text>();
            t.text = label;
            t.fontSize = 12;
            t.color = {0, 0, 0, 1};
            return &o;
        };
        rewards->noMoreRewardsPanel =
            Ref<GameObject>(panel("NoReward", {0.5f, 0.5f}, {0.6f, 0.6f, 0.6f, 1}, "No reward yet"));
        rewards->rewardNotification = Ref<GameObject>(panel("RewardNote", {1, 0}, {1, 0.4f, 0.1f, 1}, "Reward!"));
        rewards->reward_Panel =
            Ref<GameObject>(panel("RewardPanel", {0.5f, 0.5f}, {1, 0.85f, 0.2f, 1}, "Claim 50 flags"));
        rewards->myReward = Ref<GameObject>(panel("Countdown", {0.5f, 1}, {1, 1, 1, 1}, ""));
        GameObject& sound = scene.createObject("RewardSound");
        rewards->rewardAudio = Ref<AudioSource>(&sound.add<AudioSource>());
        rewards->rewardAudio->playOnAwake = false;
    }

    // Saves the frame with its dialogs; its mean brightness.
    Picture snapshot(const std::string& name) {
        const std::string path = (folder / name).string();
        world.window->requestScreenshot(path, true);
        world.frames(1);
        EXPECT_TRUE(world.window->lastScreenshotSaved()) << path;
        return readPicture(path);
    }

    static constexpr LocalDateTime kNow{2026, 6, 1, 20, 0, 0};
    ScopedAppFolders folders;
    ScopedClock clock{kNow};
    WindowScene world;
    LocalServices services;
    PreferenceStore* prefs = nullptr;
    PlayGames* games = nullptr;
    ShareButton* share = nullptr;
    RManager* rate = nullptr;
    DailyRewards* rewards = nullptr;
    std::filesystem::path folder;
};

TEST_F(ServiceDialogs, APlayerSignsInClaimsLooksSharesAndRates) {
    LogCapture log;
    const double plain = readPicture([&] {
                             std::string p = (folder / "00-menu.png").string();
                             world.window->requestScreenshot(p);
                             world.frames(1);
                             return p;
                         }())
                             .meanBrightness;

    // The first sign-in asks for a name, typed into the dialog.
    world.frames(2);
    ASSERT_NE(services.screens->top<SignInScreen>(), nullptr);
    const Picture signIn = snapshot("01-sign-in.png");
    EXPECT_LT(signIn.meanBrightness, plain) << "the dialog dims the game";
    pushText("Mara");
    world.frames(1);
    snapshot("01-sign-in-typed.png");
    // A key press and its release in separate frames, as a hand makes them.
    pushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
    world.frames(1);
    pushKey(false, SDLK_RETURN, SDL_SCANCODE_RETURN);
    world.frames(3);
    EXPECT_TRUE(services.games->isSignedIn());
    EXPECT_EQ(services.games->playerName(), "Mara");
    EXPECT_EQ(log.count(LogLevel::Info, "Logged in successfully"), 1);

    // The reward is due: claim it.
    EXPECT_TRUE(rewards->reward_Panel->activeSelf());
    snapshot("02-reward.png");
    rewards->GetRewardAllocated();
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 55.0f);
    EXPECT_FALSE(rewards->reward_Panel->activeSelf());

    // The leaderboard, closed with Escape (which does not pause the game then).
    games->GetLeaderboardStuff();
    world.frames(1);
    ASSERT_NE(services.screens->top<LeaderboardScreen>(), nullptr);
    snapshot("03-leaderboard.png");
    pushKey(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    world.frames(1);
    pushKey(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(services.screens->top(), nullptr);
    EXPECT_FALSE(world.window->paused());

    // The achievements (unlocked at the start that followed the sign-in), closed with B.
    games->UnlockAchievement();
    games->ShowAchievements();
    world.frames(1);
    ASSERT_NE(services.screens->top<AchievementsScreen>(), nullptr);
    snapshot("04-achievements.png");
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    push(b);
    world.frames(1);
    EXPECT_EQ(services.screens->top(), nullptr);

    // Share: the picture has the window's size and three channels; the text goes to the clipboard.
    share->ClickShareButton();
    world.frames(2);
    ScreenCapture* screen = world.engine.service<ScreenCapture>();
    const Picture shared = readPicture(ShareButton::picturePath());
    EXPECT_EQ(shared.width, screen->width());
    EXPECT_EQ(shared.height, screen->height());
    EXPECT_EQ(shared.channels, 3);
    auto* sheet = services.screens->top<ShareScreen>();
    ASSERT_NE(sheet, nullptr);
    snapshot("05-share.png");
    const std::string copied = sheet->clipboardText();
    ASSERT_TRUE(sheet->copyText());
    world.frames(2);
    EXPECT_EQ(world.engine.service<Clipboard>()->text(), copied);
    EXPECT_NE(copied.find("completed 11 Levels"), std::string::npos) << "level 12 is reached by finishing 11";
    EXPECT_EQ(log.count(LogLevel::Info, "Share result: Shared, selected app: Clipboard"), 1);

    // Rate: four stars, by keys as on the game's menus: the arrows go to the star or button that
    // lies that way, Enter presses; each key a tap within one frame.
    rate->ClickRequestReview();
    world.frames(3);
    auto* review = services.screens->top<ReviewScreen>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(world.window->dialogs().focusedItem(), "star1");
    auto tap = [&](SDL_Keycode sym, SDL_Scancode code) {
        pushKey(true, sym, code);
        pushKey(false, sym, code);
        world.frames(1);
    };
    for (int i = 0; i < 3; ++i) tap(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    tap(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(review->stars(), 4);
    snapshot("06-review.png");
    tap(SDLK_LEFT, SDL_SCANCODE_LEFT);
    tap(SDLK_LEFT, SDL_SCANCODE_LEFT);
    tap(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(world.window->dialogs().focusedItem(), "Submit");
    tap(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    world.frames(2);
    EXPECT_EQ(services.store->rating(), 4);
    EXPECT_EQ(log.count(LogLevel::Info, "Review requested"), 1);
}

}  // namespace
}  // namespace vt::testing
