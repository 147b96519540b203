#include "meta/ShareButton.h"

#include "meta/BuildSettings.h"
#include "platform/capture/PngEncoder.h"
#include "platform/capture/RgbImage.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ShareSheet.h"
#include "platform/store/AppFolders.h"
#include "storage/SaveSystem.h"

namespace vt {

void ShareButton::onStart() {
    // Without a save record Level keeps the value it already had.
    if (const auto record = SaveSystem::LoadPlayer()) Level = record->Level;
}

// The record's level is the level the player is at: the first start grants level 1 before any
// finish, and each finish adds one. The boast counts the levels behind the player.
int ShareButton::levelsCompleted() const { return Level > 1 ? Level - 1 : 0; }

void ShareButton::ClickShareButton() {
    shareMessage =
        "Wow, AWESOME GAME, I can't believe I have already completed " + std::to_string(levelsCompleted()) + " Levels";
    // The picture is taken once the frame has been drawn.
    startRoutine(Steps().waitEndOfFrame().then([this] { shareScreenshot(); }));
}

std::string ShareButton::picturePath() { return AppFolders::current().cachePath() + "/" + kFileName; }

void ShareButton::shareScreenshot() {
    ScreenCapture* screen = engine().service<ScreenCapture>();
    ShareSheet* sheet = engine().service<ShareSheet>();
    if (!screen || !sheet) {
        Log::error(std::string("Cannot share: there is no ") + (screen ? "share sheet" : "screen to capture"));
        return;
    }
    const std::string path = picturePath();
    {
        RgbImage image(screen->width(), screen->height());
        if (!image.readScreenPixels(*screen, 0, 0, screen->width(), screen->height(), 0, 0)) {
            Log::error("Cannot share: the screen could not be read");
            return;
        }
        std::string error;
        if (!PngEncoder::writeFile(image, path, &error)) {
            Log::error("Cannot share: the screenshot could not be saved to " + path + " (" + error + ")");
            return;
        }
    }
    ShareRequest request;
    request.addFile(path).setSubject(kSubject).setText(shareMessage);
    // A build without a store page shares no link rather than one that leads nowhere.
    if (*build::kStoreLink) request.setUrl(build::kStoreLink);
    request.setCallback([](ShareResult result, const std::string& target) {
        Log::info(std::string("Share result: ") + shareResultName(result) + ", selected app: " + target);
    });
    sheet->share(std::move(request));
}

void ShareButton::describe(TypeBuilder<ShareButton>& t) {
    t.field("Level", &ShareButton::Level)
        .field("shareMessage", &ShareButton::shareMessage, FieldMeta::readOnly())
        .op("ClickShareButton", &ShareButton::ClickShareButton);
}

}  // namespace vt
