#pragma once
// The pacing software GL (Mesa's llvmpipe) needs. It rasterises on threads of its own while the
// game's thread queues the next draws, so what is queued is flushed at the points where those
// threads would otherwise wait: the shadow map before the view is culled, the first half of the
// view's meshes while the second half's vertices are worked out, and each frame before the next
// one steps. It compiles each program for each state at the first draw in it, with a compiler
// it carries in the process, so every state is drawn once when the window opens and the
// compiler's pages are given back afterwards (DriverCodePages). It waits for the shadow map when
// a program first samples it, so that happens before the view's clear, which would otherwise be
// drawn as a frame of its own. And it starts a thread per core unless told otherwise.
#include "app/window/DriverCodePages.h"
#include "app/window/RenderPacing.h"

#include "app/window/GlApi.h"

#include <vector>

namespace vt {

class SoftwareGlPacing : public RenderPacing {
public:
    SoftwareGlPacing() = default;
    ~SoftwareGlPacing() override;
    SoftwareGlPacing(const SoftwareGlPacing&) = delete;
    SoftwareGlPacing& operator=(const SoftwareGlPacing&) = delete;

    void beforeContext() override;
    void windowOpened(SceneRenderer& renderer, int width, int height) override;
    void shadowMapQueued() override { glFlush(); }
    void beforeViewClear() override;
    void planViewFlushes(std::vector<MeshRun>& runs) override { cutInHalf(runs); }
    void flushPoint() override { glFlush(); }
    void frameQueued(const void* scene) override;

    // Marks the run after which half the view's vertex work is queued, cut in two where a long run
    // crosses that point (each piece at least kMinPiece instances): one flush, since each part
    // is a pass over the view of its own and more parts were slower.
    static void cutInHalf(std::vector<MeshRun>& runs);
    static constexpr std::size_t kMinPiece = 32;

    // Draws every state once, and a frame of nothing for this pacing's own draws, and waits for it.
    static void compileAhead(SceneRenderer& renderer, int width, int height);

private:
    DriverCodePages codePages_;
    GLuint emptyVao_ = 0;
};

}  // namespace vt
