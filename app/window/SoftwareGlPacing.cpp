#include "app/window/SoftwareGlPacing.h"

#include "app/window/SceneRenderer.h"
#include "platform/core/Quat.h"
#include "platform/render/CameraView.h"
#include "platform/render/SceneDrawList.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREK_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREK_ADDRESS_SANITIZER
#endif
#endif

namespace vt {

std::unique_ptr<RenderPacing> makeDriverPacing() { return std::make_unique<SoftwareGlPacing>(); }

SoftwareGlPacing::~SoftwareGlPacing() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void SoftwareGlPacing::beforeContext() {
#ifndef VANTREK_ADDRESS_SANITIZER
    // Software GL (llvmpipe) rasterises on a thread per core, and every frame waits for the last
    // of them: whatever else keeps a core busy then holds frames up. Three quarters of the cores
    // (never fewer than two threads) were the quickest and steadiest on a 15-core machine, faster
    // than half or all of them. A value already set stays. (Not in sanitizer builds: there
    // LeakSanitizer's exit-time stop of all threads now and then crashed with fewer of them.)
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > 2) SDL_setenv("LP_NUM_THREADS", std::to_string(std::max(2U, cores * 3 / 4)).c_str(), 0);
#endif
}

void SoftwareGlPacing::windowOpened(SceneRenderer& renderer, int width, int height) {
    compileAhead(renderer, width, height);
    // The renderer's programs are built and compiled: the driver's compiler is idle from here.
    codePages_.releaseInBackground();
}

void SoftwareGlPacing::compileAhead(SceneRenderer& renderer, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // While little else is in memory, not in a level's first frame. The next frame's clear leaves
    // nothing of it.
    for (const DrawState state : kDrawStates) renderer.drawUnseen(state, width, height);
    const SceneDrawList nothing;  // the default sun casts shadows: the map is sampled before the clear
    renderer.render(
        nothing,
        CameraView::make(Vec3(0, 1, 0), Quat(), 60, 0.3f, 1000, static_cast<float>(width) / static_cast<float>(height)),
        width, height);
    glFinish();
}

void SoftwareGlPacing::beforeViewClear() {
    // Were the map first sampled after the clear, software GL would first draw the clear alone as
    // a frame of its own. So it is sampled here by a draw that reaches no pixel.
    if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
    glEnable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_RASTERIZER_DISCARD);
}

void SoftwareGlPacing::cutInHalf(std::vector<MeshRun>& runs) {
    std::size_t work = 0;
    for (const MeshRun& r : runs) work += r.count * r.indices;
    const std::size_t half = work / 2;
    std::size_t queued = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        MeshRun& run = runs[i];
        if (run.indices == 0 || run.count == 0) continue;
        std::size_t n = run.count;
        if (queued + n * run.indices > half) {
            const std::size_t toHalf = (half - queued + run.indices - 1) / run.indices;
            if (toHalf >= kMinPiece && run.count - toHalf >= kMinPiece) n = toHalf;
        }
        queued += n * run.indices;
        if (queued < half) continue;
        if (n < run.count) {
            MeshRun rest = run;
            rest.first += n;
            rest.count -= n;
            run.count = n;
            run.flushAfter = true;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        } else {
            run.flushAfter = true;
        }
        return;
    }
}

void SoftwareGlPacing::frameQueued(const void* scene) {
    // Shown at the next frame's drawing: software GL rasterises from here on its own threads while
    // the game goes on with the next frame.
    glFlush();
    codePages_.afterFrame(scene);
}

}  // namespace vt
