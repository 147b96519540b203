// The share button and the rate-us button against the local share sheet and review prompt: the
// picture at the end of the frame at the screen's size without alpha, the message counting the
// levels completed by the level loaded at start, the sheet's three ways out and their results, a
// cache folder that cannot be written, and review requests that are granted, declined, refused,
// and no longer asked after a rating (with thanks instead).
#include "ServicesWorld.h"

#include "meta/BuildSettings.h"
#include "meta/RManager.h"
#include "meta/ShareButton.h"
#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/store/AtomicFile.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>

namespace vt {
namespace {

// Presses the share and rate-us buttons in a stepped engine and follows each press to its end. A
// press starts work that finishes on later frames: a screen appears, the test acts on it as a
// player would, and further frames bring the result to the log, the store or the component. The
// share tests add a fake screen and a fake file manager to the common world, and decode the saved
// picture to check its size and colour; the review tests use the common world as it is.
struct Png {
    int width = 0, height = 0, channels = 0;
    unsigned char first[3] = {0, 0, 0};
};

// A file that cannot be read gives the default Png, whose zero size fails the caller's
// expectations instead of stopping the test.
Png readPng(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    Png png;
    if (!AtomicFile::readWhole(path, bytes, &error)) return png;
    // The last argument, 0, keeps the channel count stored in the file, so a count of 3 proves
    // that no alpha was written.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &png.width, &png.height, &png.channels, 0);
    if (pixels) {
        for (int i = 0; i < 3; ++i) png.first[i] = pixels[i];
        // The decoder allocated the pixels, so they go back through its own free function once the
        // first three bytes are copied.
        stbi_image_free(pixels);
    }
    return png;
}

const std::string kMessage12 = "Wow, AWESOME GAME, I can't believe I have already completed 12 Levels";

// Adds a 320 by 200 capture and a share sheet to the services world. The base is built first, so
// its queue, screens and clipboard are ready for the sheet. The engine shares ownership of the
// capture, and the raw pointer stays valid as long as the engine keeps it.
struct ShareWorld : ServicesWorld {
    ShareWorld() {
        auto capture = std::make_shared<HeadlessScreenCapture>(320, 200, Rgb{200, 40, 10});
        screen = capture.get();
        engine.provide<ScreenCapture>(capture);
        auto sheet = std::make_shared<LocalShareSheet>(services.queue, services.screens, services.clipboard,
                                                       [this](const std::string& folder, std::string& error) {
                                                           // Runs on each attempt to open the folder and reads
                                                           // openerWorks at that moment, so a test can change
                                                           // the outcome while the sheet is open. The error
                                                           // text is set either way; the returned value
                                                           // decides. The captured pointer ties this function
                                                           // to the world's lifetime.
                                                           opened.push_back(folder);
                                                           error = "no file manager here";
                                                           return openerWorks;
                                                       });
        engine.provide<ShareSheet>(sheet);
    }
    ShareScreen* sheet() const { return services.screens->top<ShareScreen>(); }

    HeadlessScreenCapture* screen = nullptr;
    std::vector<std::string> opened;
    bool openerWorks = true;
};

TEST(ShareButton, TheBoastCountsTheLevelsFinished) {
    // The first start grants level 1 before any finish; with no record the level stays 0.
    const struct {
        int level;
        int completed;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {13, 12}};
    for (const auto& c : cases) {
        ShareWorld w;
        // Level 0 is not saved at all, so that case takes the path without a record. The count is
        // the level less one but not below zero: 13 gives 12, while 0 and 1 both give 0.
        if (c.level > 0) {
            ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{c.level, 3}));
        }
        ShareButton& button = w.add<ShareButton>("Share");
        w.frames();
        EXPECT_EQ(button.Level, c.level);
        button.ClickShareButton();
        EXPECT_EQ(button.message(), "Wow, AWESOME GAME, I can't believe I have already completed " +
                                        std::to_string(c.completed) + " Levels");
    }
}

TEST(ShareButton, SharesTheScreenAtTheEndOfTheFrameWithTheLevelLoadedAtStart) {
    ShareWorld w;
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{13, 3}));
    ShareButton& button = w.add<ShareButton>("Share");
    w.frames();
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{20, 3}));  // not read again

    LogCapture log;
    // Pressed during a frame, as a click is: the picture waits for that frame's end.
    w.engine.setBeforeFrameHook([&](Engine&, float) {
        button.ClickShareButton();
        EXPECT_FALSE(AtomicFile::exists(ShareButton::picturePath()));
        // Removing the hook from inside leaves a single click, however many frames follow.
        w.engine.setBeforeFrameHook(nullptr);
    });
    w.frames();
    EXPECT_EQ(button.message(), kMessage12);
    const std::string path = w.folders.cachePath() + "/shared img.png";
    const Png png = readPng(path);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.channels, 3);
    // The red part of the colour given to the capture; PNG is lossless, so the value can be
    // compared exactly.
    EXPECT_EQ(png.first[0], 200);

    ShareScreen* sheet = w.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->picture(), path);
    EXPECT_EQ(sheet->request().files().at(0).mimeType, "");
    EXPECT_EQ(sheet->request().subject(), "Vantrek");
    EXPECT_EQ(sheet->request().text(), kMessage12);
    // The store page when the build has one; none rather than a link that leads nowhere.
    const std::string link = build::kStoreLink;
    EXPECT_EQ(sheet->request().url(), link);

    ASSERT_TRUE(sheet->copyText());
    // The copied text is the message alone when the build has no link, and otherwise the message,
    // one space and the link.
    EXPECT_EQ(w.services.clipboard->text(), link.empty() ? kMessage12 : kMessage12 + " " + link);
    EXPECT_EQ(log.count(LogLevel::Info, "Share result: Shared, selected app: Clipboard"), 0) << "comes a frame later";
    w.frames();
    EXPECT_EQ(log.count(LogLevel::Info, "Share result: Shared, selected app: Clipboard"), 1);
    EXPECT_EQ(w.sheet(), nullptr);
}

TEST(ShareButton, ASecondShareReplacesThePictureAtTheNewScreenSize) {
    ShareWorld w;
    ShareButton& button = w.add<ShareButton>("Share");
    w.frames();
    LogCapture log;
    button.ClickShareButton();
    w.frames();
    EXPECT_EQ(button.message(), "Wow, AWESOME GAME, I can't believe I have already completed 0 Levels");
    ASSERT_NE(w.sheet(), nullptr);
    w.services.screens->dismissTop();  // Escape, back or B: cancelled

    w.screen->resize(64, 48);
    button.ClickShareButton();
    w.frames();
    const Png png = readPng(ShareButton::picturePath());
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(png.height, 48);
    EXPECT_EQ(png.channels, 3);
    // The cancelled first share reports here with an empty app name, so the expected text ends in
    // a space.
    EXPECT_EQ(log.count(LogLevel::Info, "Share result: NotShared, selected app: "), 1);

    ASSERT_NE(w.sheet(), nullptr);
    w.openerWorks = false;
    // A failed opening keeps the sheet on screen with the reason, which is why the same sheet can
    // be tried again below.
    EXPECT_FALSE(w.sheet()->openFolder());
    EXPECT_EQ(w.sheet()->problem(), "Cannot open the folder: no file manager here");
    w.openerWorks = true;
    EXPECT_TRUE(w.sheet()->openFolder());
    EXPECT_EQ(w.opened.back(), w.folders.cachePath());
    w.frames();
    EXPECT_EQ(log.count(LogLevel::Info, "Share result: Shared, selected app: File manager"), 1);
}

TEST(ShareButton, ACacheFolderThatCannotBeWrittenFailsTheShareWithAClearMessage) {
    ShareWorld w;
    const std::string blocker = w.folders.rootPath() + "/not-a-folder";
    { std::ofstream(blocker) << "x"; }
    // An ordinary file now stands where the cache path needs a folder, so nothing can be created
    // beneath it. The override has to follow the world's construction, which sets up its own
    // folders.
    AppFolders::overrideCurrent("", blocker + "/cache");
    ShareButton& button = w.add<ShareButton>("Share");
    w.frames();
    LogCapture log;
    button.ClickShareButton();
    w.frames(2);
    EXPECT_EQ(w.sheet(), nullptr);
    EXPECT_TRUE(log.contains(
        LogLevel::Error, "Cannot share: the screenshot could not be saved to " + blocker + "/cache/shared img.png"));
}

TEST(RManager, APressRequestsThenLaunchesAndAfterARatingNoLongerAsks) {
    ServicesWorld w;
    RManager& rate = w.add<RManager>("RateUs");
    w.frames();
    LogCapture log;
    rate.ClickRequestReview();
    EXPECT_EQ(log.count(LogLevel::Info, "Review requested"), 1);
    EXPECT_EQ(w.topScreen(), nullptr) << "the request completes on a later frame";
    w.frames(2);
    auto* dialog = w.services.screens->top<ReviewScreen>();
    ASSERT_NE(dialog, nullptr);
    // The ticket is held from the granted request until the dialog has been answered; the same
    // check turns false after the rating.
    EXPECT_TRUE(rate.holdsTicket());
    EXPECT_FALSE(dialog->submit()) << "no stars picked yet";
    // A pick outside the scale is ignored rather than clamped, so the count stays at 0 and 4 is
    // the first choice to register.
    dialog->pick(9);
    EXPECT_EQ(dialog->stars(), 0);
    dialog->pick(4);
    ASSERT_TRUE(dialog->submit());
    w.frames(2);
    EXPECT_EQ(w.services.store->rating(), 4);
    EXPECT_FALSE(rate.holdsTicket());

    ReviewClient* first = rate.reviewClient();
    rate.ClickRequestReview();
    // Waits longer than the first dialog needed, so a dialog that still came up would be seen.
    w.frames(4);
    EXPECT_EQ(w.topScreen(), nullptr);
    // The press is answered, not met with nothing.
    ASSERT_EQ(w.services.screens->notifications().size(), 1u);
    EXPECT_EQ(w.services.screens->notifications()[0].text, "Thanks for rating!");
    EXPECT_FALSE(rate.holdsTicket());
    EXPECT_NE(rate.reviewClient(), first) << "each press makes a new client";
    EXPECT_EQ(w.services.review->clientsCreated(), 2);
    EXPECT_EQ(log.count(LogLevel::Info, "Review requested"), 2);
}

TEST(RManager, NotNowKeepsNoRatingAndTheNextPressAsksAgain) {
    ServicesWorld w;
    RManager& rate = w.add<RManager>("RateUs");
    w.frames();
    rate.ClickRequestReview();
    w.frames(2);
    ASSERT_TRUE(w.services.screens->dismissTop());
    w.frames(2);
    // No rating is stored after a dismissal, and the stored rating is what stops the asking, so
    // the next press opens the dialog again.
    EXPECT_FALSE(w.services.store->rating());
    EXPECT_FALSE(rate.holdsTicket());
    rate.ClickRequestReview();
    w.frames(2);
    EXPECT_NE(w.services.screens->top<ReviewScreen>(), nullptr);
}

TEST(RManager, ARefusedRequestEndsSilentlyAfterTheRequestMessage) {
    ServicesWorld w;
    // Has to be set before the press, since the request is made by the click.
    w.services.review->setRequestError(3);
    RManager& rate = w.add<RManager>("RateUs");
    w.frames();
    LogCapture log;
    rate.ClickRequestReview();
    w.frames(4);
    EXPECT_EQ(w.topScreen(), nullptr);
    EXPECT_FALSE(rate.holdsTicket());
    // Counting all entries, not only the expected message, shows that the refusal itself logs
    // nothing.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "Review requested");
}

}  // namespace
}  // namespace vt
