#pragma once
// What a GL driver needs beyond the drawing itself to keep frames quick, kept apart from what is
// drawn. The window and the renderer call it at fixed points of a frame; a build whose driver
// needs nothing of the kind (hardware GL on a phone, WebGL) makes none, and draws the same.
#include "app/window/DrawState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vt {

class SceneRenderer;

// One draw call of the view, in drawing order: `count` instances from `first` of a draw shape,
// `indices` each, in `state`. The sky is a run of its own without indices.
struct MeshRun {
    DrawState state = DrawState::Opaque;
    int shape = -1;
    std::size_t first = 0, count = 0;
    std::size_t indices = 0;
    bool flushAfter = false;  // the driver is told to start on what is queued once this is drawn
};

class RenderPacing {
public:
    virtual ~RenderPacing() = default;

    // Before the window and its GL context are made: the driver reads its settings as it loads.
    virtual void beforeContext() = 0;
    // The window is open and the renderer ready, the window's framebuffer bound at that size.
    virtual void windowOpened(SceneRenderer& renderer, int width, int height) = 0;
    // The shadow map's draws are queued; the view is culled next.
    virtual void shadowMapQueued() = 0;
    // The view is cleared next, with the program that samples the shadow map in use and the map
    // bound to it.
    virtual void beforeViewClear() = 0;
    // The view's draws in order: may cut a run in two and mark the runs after which to flush.
    virtual void planViewFlushes(std::vector<MeshRun>& runs) = 0;
    // A run marked flushAfter is drawn.
    virtual void flushPoint() = 0;
    // A frame and its overlays are drawn; `scene` is the one on screen (null: none).
    virtual void frameQueued(const void* scene) = 0;
};

// The pacing this build's GL driver needs; null where it needs none.
std::unique_ptr<RenderPacing> makeDriverPacing();

}  // namespace vt
