#pragma once
// The game in a window: runs the engine's frames with the scene and its interface drawn, input
// devices feeding the input service, the pause overlay (Escape, losing focus), the frame-time
// overlay (F3), fullscreen (F11), sound, and the screen as the engine's capture service.
#include "app/window/CanvasDrawer.h"
#include "app/window/DialogKit.h"
#include "app/window/FrameStatsOverlay.h"
#include "app/window/GlWindow.h"
#include "app/window/InputDevices.h"
#include "app/window/MixerAudioOutput.h"
#include "app/window/OverlayLayer.h"
#include "app/window/RenderPacing.h"
#include "app/window/ResumeCountdown.h"
#include "app/window/SceneRenderer.h"
#include "app/window/ServiceOverlay.h"
#include "app/window/SoundDevice.h"
#include "platform/capture/RgbImage.h"
#include "platform/ui/SafeArea.h"

#include <memory>
#include <string>

namespace vt {

class Engine;
class Input;
class ServiceScreens;

struct GameWindowOptions {
    WindowConfig window;
    int frameCap = 60;         // frames per second at most; 0: no cap
    float fixedFrameTime = 0;  // above 0: every frame advances the game by this much (scripted runs)
    bool showFrameStats = false;
    bool sound = true;
    bool pauseOnFocusLoss = true;  // off for windows that share a display with others (tests)
    int shadowMapSize = 0;         // texels a side of the sun's shadow map; 0: sized to the window
    std::string contentFolder;     // where content/sounds lives
    ScreenInsets safeArea;         // what the interface keeps clear of, in drawable pixels
    // The 3-2-1 from the pause menu back into a run (none when a menu is on screen): 0 resumes at once.
    float resumeCountdownSeconds = 3;
};

class GameWindow {
public:
    explicit GameWindow(Engine& engine);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool open(const GameWindowOptions& options, std::string& error);

    // One frame: events, then the game's frame (or, paused, the still scene) and the overlays.
    // The frame is swapped onto the screen once the next frame has done its processor work (or
    // by present()). False once the game should end.
    bool runFrame(float dt);
    // Frames until the game quits, paced by the frame cap; `frames` above 0 stops after that many.
    // The last frame is on the screen when it returns.
    void run(int frames = 0);
    // Swaps the last frame drawn onto the screen, if it is not there yet.
    void present();

    void setPaused(bool paused);
    // A navigable canvas holds the focus: Escape and Start back out of it instead of pausing.
    bool menuOnScreen() const;
    // Paused, the game stands still; it also stands still while the resume countdown counts.
    bool paused() const { return paused_; }
    bool resuming() const { return resume_.active(); }
    // The big text drawn over the interface (the resume countdown's number), for tests.
    const std::string& interfaceBanner() const { return canvas_.banner(); }
    void setShowFrameStats(bool on) { showStats_ = on; }
    bool quitRequested() const { return quit_; }

    // The last rendered game frame (scene and interface, no overlays), at the drawable size.
    RgbImage capture();
    // Saves the game frame of the next frame drawn as a PNG, after its interface and before the
    // overlays; with `withOverlays`, the frame as the player sees it, dialogs included.
    void requestScreenshot(const std::string& path, bool withOverlays = false) {
        screenshotPath_ = path;
        screenshotWithOverlays_ = withOverlays;
    }
    bool lastScreenshotSaved() const { return screenshotSaved_; }

    GlWindow& window() { return window_; }
    SceneRenderer& renderer() { return renderer_; }
    InputDevices& devices() { return devices_; }
    SoundDevice& sound() { return sound_; }
    // Null when the window plays no sound.
    MixerAudioOutput* audio() const { return audio_.get(); }
    const FrameStatsOverlay& frameStats() const { return stats_; }
    // The window's own dialogs (pause menu, services' screens) as last drawn.
    const DialogKit& dialogs() const { return dialogs_; }
    // Handles one SDL event as the frame would (tests feed events through here or SDL's queue).
    void handleEvent(const SDL_Event& event);

private:
    // Every way from the pause menu back into the same run (its Resume, Escape, Start) goes
    // through here.
    void resumeRun();
    void drawOverlays();
    void drawGame(const Scene& scene);
    void saveScreenshotIfRequested(bool afterOverlays);
    // The platform services' screens, when the engine has them.
    ServiceScreens* serviceScreens() const;
    bool serviceDialogOpen() const;
    Input* input() const;

    Engine& engine_;
    GameWindowOptions options_;
    GlWindow window_;
    // What this build's GL driver needs besides the drawing (null: nothing); gone before the context.
    std::unique_ptr<RenderPacing> pacing_;
    SceneRenderer renderer_;
    CanvasDrawer canvas_;
    OverlayLayer overlay_;
    ServiceOverlay serviceOverlay_;
    DialogKit dialogs_;
    InputDevices devices_;
    SoundDevice sound_;
    std::shared_ptr<MixerAudioOutput> audio_;
    FrameStatsOverlay stats_;
    bool open_ = false;
    bool paused_ = false;
    ResumeCountdown resume_;
    bool showStats_ = false;
    bool quit_ = false;
    bool drewGame_ = false;
    // The last frame is drawn and flushed but not yet swapped.
    bool framePending_ = false;
    // The overlay drew in the last frame; its pointer capture is stale once it stops drawing.
    bool overlayDrawn_ = false;
    // Fingers act as the mouse too (for the overlay's menus and dialogs).
    bool touchClicks_ = false;
    int frameDrawCalls_ = 0;
    std::string screenshotPath_;
    bool screenshotWithOverlays_ = false;
    bool screenshotSaved_ = false;
};

}  // namespace vt
