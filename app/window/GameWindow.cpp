#include "app/window/GameWindow.h"

#include "app/window/GlScreenCapture.h"
#include "app/window/PauseMenu.h"
#include "app/window/SdlClipboard.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/capture/PngEncoder.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/MenuNavigation.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/ServiceScreens.h"
#include "platform/ui/PauseRequest.h"

#include <chrono>
#include <thread>

namespace vt {

namespace {
constexpr const char* kMenuScene = "Menu";

struct WindowPause : PauseRequest {
    explicit WindowPause(GameWindow& w) : window(w) {}
    void requestPause() override { window.setPaused(true); }
    GameWindow& window;
};
// Once the window is gone there is no overlay to pause into.
struct NoPause : PauseRequest {
    void requestPause() override {}
};
}  // namespace

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

GameWindow::~GameWindow() {
    if (!open_) return;
    engine_.setRenderHook(nullptr);
    // Nothing may read this window's pixels once it is gone.
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    engine_.provide<ScreenCapture>(std::make_shared<HeadlessScreenCapture>(w, h));
    if (engine_.service<Clipboard>()) {
        auto memory = std::make_shared<MemoryClipboard>();
        engine_.provide<Clipboard>(memory);
        if (auto* sheet = dynamic_cast<LocalShareSheet*>(engine_.service<ShareSheet>())) sheet->setClipboard(memory);
    }
    if (audio_) engine_.provide<AudioOutput>(std::make_shared<SilentAudioOutput>());
    engine_.provide<PauseRequest>(std::make_shared<NoPause>());
}

Input* GameWindow::input() const { return engine_.service<Input>(); }

ServiceScreens* GameWindow::serviceScreens() const { return engine_.service<ServiceScreens>(); }

bool GameWindow::serviceDialogOpen() const {
    const ServiceScreens* screens = serviceScreens();
    return screens && screens->anyOpen();
}

bool GameWindow::open(const GameWindowOptions& options, std::string& error) {
    options_ = options;
    showStats_ = options.showFrameStats;
    pacing_ = makeDriverPacing();
    if (pacing_) pacing_->beforeContext();
    if (!window_.open(options.window, error)) return false;
    std::string why;
    if (!renderer_.init(why, options.shadowMapSize)) {
        error = "the renderer cannot start: " + why;
        return false;
    }
    renderer_.setPacing(pacing_.get());
    if (!canvas_.init(VANTREK_FONT, why) || !overlay_.init(window_, VANTREK_FONT, why)) {
        error = why;
        return false;
    }
    if (options.sound && sound_.open()) {
        if (!options.contentFolder.empty()) sound_.loadClips(options.contentFolder + "/sounds");
        audio_ = std::make_shared<MixerAudioOutput>(sound_);
        engine_.provide<AudioOutput>(audio_);
    }
    engine_.provide<ScreenCapture>(std::make_shared<GlScreenCapture>(window_));
    // The share sheet's "Copy text" reaches the desktop's clipboard.
    if (auto* sheet = dynamic_cast<LocalShareSheet*>(engine_.service<ShareSheet>())) {
        auto clipboard = std::make_shared<SdlClipboard>();
        engine_.provide<Clipboard>(clipboard);
        sheet->setClipboard(clipboard);
    }
    SafeArea::set(options.safeArea);
    engine_.provide<PauseRequest>(std::make_shared<WindowPause>(*this));
    engine_.setRenderHook([this](Scene& scene) { drawGame(scene); });
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    if (pacing_) pacing_->windowOpened(renderer_, w, h);
    open_ = true;
    return true;
}

bool GameWindow::menuOnScreen() const {
    const Scene* scene = engine_.activeScene();
    return scene && MenuNavigation::focusCanvas(*scene);
}

void GameWindow::setPaused(bool paused) {
    resume_.cancel();
    canvas_.setBanner("");
    if (paused == paused_) return;
    paused_ = paused;
    sound_.pauseAll(paused);
    // Nothing stays held while the game stands still.
    if (paused)
        if (Input* in = input()) devices_.releaseKeys(*in);
    Log::info(paused ? "Game paused" : "Game resumed");
}

// Back into a run the game counts 3-2-1 first, still paused but with its sound going again; out of
// a menu it goes on at once.
void GameWindow::resumeRun() {
    if (!paused_) return;
    if (resume_.active()) {
        // Escape (or B, Start) while it counts: back to the pause menu.
        resume_.cancel();
        canvas_.setBanner("");
        sound_.pauseAll(true);
        return;
    }
    if (options_.resumeCountdownSeconds <= 0 || menuOnScreen()) {
        setPaused(false);
        return;
    }
    resume_.start(options_.resumeCountdownSeconds);
    canvas_.setBanner(resume_.number());
    sound_.pauseAll(false);
}

void GameWindow::handleEvent(const SDL_Event& e) {
    overlay_.processEvent(e);
    // The pause menu or a service dialog on screen takes the arrows, Enter and A.
    if (paused_ || serviceDialogOpen()) dialogs_.handleEvent(e);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return;
        case SDL_WINDOWEVENT:
            window_.sizeMayHaveChanged();
            // Only this window's focus counts (a window closed earlier may leave its events queued).
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && options_.pauseOnFocusLoss &&
                e.window.windowID == SDL_GetWindowID(window_.sdl()))
                setPaused(true);
            return;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            // Escape resumes from the pause menu (drawn over everything); otherwise Escape and back
            // close a service dialog; otherwise Escape pauses, unless a menu is on screen: then it
            // backs out of it (the engine's menu navigation).
            if (e.key.keysym.sym == SDLK_ESCAPE && paused_) {
                resumeRun();
                return;
            }
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && serviceDialogOpen()) {
                serviceScreens()->dismissTop();
                return;
            }
            if (e.key.keysym.sym == SDLK_ESCAPE && !menuOnScreen()) {
                setPaused(true);
                return;
            }
            if (e.key.keysym.sym == SDLK_F3) {
                showStats_ = !showStats_;
                return;
            }
            if (e.key.keysym.sym == SDLK_F11) {
                window_.setFullscreen(!window_.fullscreen());
                return;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if ((e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START) &&
                paused_) {
                resumeRun();
                return;
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && serviceDialogOpen()) {
                serviceScreens()->dismissTop();
                return;
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                if (!menuOnScreen()) setPaused(true);
                return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (paused_ || (overlayDrawn_ && overlay_.wantsPointer()) || serviceDialogOpen()) return;
            break;
        default: break;
    }
    Input* in = input();
    if (!in) return;
    // A service dialog is modal: the game hears no new presses (typing a name steers nothing).
    const bool press = e.type == SDL_KEYDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
    if (press && serviceDialogOpen()) return;
    // Paused, the game hears nothing, except that keys and pointers may still be let go.
    const bool release = e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
    if (paused_ && !release && e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED) return;
    devices_.handle(e, *in);
}

void GameWindow::drawGame(const Scene& scene) {
    // The mixer may first appear with a scene (its audio profile names it). Sound catches up here,
    // once the frame's start hooks and steps have set the levels: a scene loaded at the end of the
    // last frame is heard at the player's volumes from its first sample.
    if (audio_) {
        audio_->setMixer(engine_.service<AudioMixer>());
        audio_->refresh();
    }
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    // Until the view is cleared, this frame's work (its steps, the draw list, the shadow map)
    // has run while software GL was still rasterising the last frame; that is shown only now.
    renderer_.render(scene, w, h, [&] {
        canvas_.prepare(scene, w, h);
        present();
    });
    canvas_.render();
    frameDrawCalls_ = renderer_.stats().drawCalls + canvas_.drawCalls();
    drewGame_ = true;
}

RgbImage GameWindow::capture() {
    GlScreenCapture screen(window_);
    return screen.captureAll();
}

void GameWindow::saveScreenshotIfRequested(bool afterOverlays) {
    if (screenshotPath_.empty() || screenshotWithOverlays_ != afterOverlays) return;
    std::string error;
    screenshotSaved_ = PngEncoder::writeFile(capture(), screenshotPath_, &error);
    if (screenshotSaved_) Log::info("Screenshot saved to " + screenshotPath_);
    else Log::error("Cannot save the screenshot " + screenshotPath_ + ": " + error);
    screenshotPath_.clear();
}

bool GameWindow::runFrame(float dt) {
    if (!open_) return false;
    const auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    int w = 0, h = 0, ww = 0, wh = 0;
    window_.drawableSize(w, h);
    window_.windowSize(ww, wh);
    if (ww > 0 && wh > 0) devices_.setScales(static_cast<float>(w) / ww, static_cast<float>(h) / wh);
    if (Input* in = input()) in->setScreenSize(Vec2(static_cast<float>(w), static_cast<float>(h)));

    drewGame_ = false;
    frameDrawCalls_ = 0;
    int steps = 0;
    double dropped = 0;
    if (resume_.active()) {
        if (resume_.advance(dt)) setPaused(false);
        else canvas_.setBanner(resume_.number());
    }
    if (!paused_) {
        engine_.frame(dt);
        if (Scene* s = engine_.activeScene()) {
            steps = s->lastFrameSteps();
            dropped = s->lastFrameDropped();
        }
    }
    // Paused (or a scene load replaced the scene after its drawing): show the scene as it stands.
    if (!drewGame_) {
        if (Scene* s = engine_.activeScene()) drawGame(*s);
        else {
            present();
            SceneRenderer::clearScreen(w, h);
        }
    }
    saveScreenshotIfRequested(false);

    drawOverlays();
    saveScreenshotIfRequested(true);
    // Shown at the next frame's drawing (or by present()).
    framePending_ = true;
    if (pacing_) pacing_->frameQueued(engine_.activeScene());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats_.record({seconds, steps, frameDrawCalls_, renderer_.stats().instances, dropped});
    if (engine_.quitRequested()) quit_ = true;
    return !quit_;
}

void GameWindow::drawOverlays() {
    ServiceScreens* screens = serviceScreens();
    const bool services = screens && ServiceOverlay::wantsFrame(*screens);
    overlayDrawn_ = paused_ || showStats_ || services;
    // The pause menu and the dialogs are drawn by the overlay, which hears the mouse only: while
    // one is up (and the game hears no presses), a finger also moves and clicks SDL's mouse.
    const bool modal = paused_ || services;
    if (modal != touchClicks_) {
        touchClicks_ = modal;
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, modal ? "1" : "0");
    }
    dialogs_.beginFrame();
    if (overlayDrawn_) {
        overlay_.beginFrame();
        if (showStats_) stats_.draw();
        if (services) serviceOverlay_.draw(*screens, dialogs_);
        // Over the services' dialogs: the game stands still under both.
        if (paused_ && !resume_.active()) {
            const PauseMenu::Choice c = PauseMenu::draw(dialogs_);
            if (c == PauseMenu::Choice::Resume) resumeRun();
            if (c == PauseMenu::Choice::Retry && engine_.loadScene(engine_.activeSceneName())) setPaused(false);
            if (c == PauseMenu::Choice::Menu && engine_.loadScene(kMenuScene)) setPaused(false);
            if (c == PauseMenu::Choice::Quit) quit_ = true;
        }
        overlay_.endFrame();
    }
    dialogs_.endFrame();
}

void GameWindow::run(int frames) {
    using clock = std::chrono::steady_clock;
    const double cap = options_.frameCap > 0 ? 1.0 / options_.frameCap : 0.0;
    auto last = clock::now();
    float dt = options_.fixedFrameTime > 0 ? options_.fixedFrameTime : static_cast<float>(cap > 0 ? cap : 1.0 / 60);
    for (int n = 0; frames <= 0 || n < frames; ++n) {
        const auto frameStart = clock::now();
        const bool wasPaused = paused_;
        if (!runFrame(dt)) break;
        // A capped frame has time to spare: it is shown before the wait, as soon as it is ready.
        if (cap > 0) {
            present();
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(cap));
        }
        const auto now = clock::now();
        // Game time follows the wall clock, except across a pause and in scripted runs; the
        // engine caps how many steps one long frame may take.
        dt = static_cast<float>(std::min(std::chrono::duration<double>(now - last).count(), 0.25));
        if (options_.fixedFrameTime > 0) dt = options_.fixedFrameTime;
        else if (wasPaused != paused_) dt = static_cast<float>(cap > 0 ? cap : 1.0 / 60);
        last = now;
    }
    present();
}

void GameWindow::present() {
    if (!framePending_) return;
    framePending_ = false;
    window_.swap();
}

}  // namespace vt
