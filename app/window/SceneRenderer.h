#pragma once
// Draws a scene with OpenGL: the sun with its shadow map fitted to the view, ambient light,
// distance fog, mesh instances drawn one call per shape, the sky gradient where no mesh covers
// it, particles as camera-facing quads and trails as fading line strips. A frame gathers the draw
// list, culls it, and draws its passes (the sun's map, the view's meshes and sky, particles,
// lines), each in one of the DrawStates; what a particular GL driver needs on top of that is its
// RenderPacing's, called at fixed points.
#include "app/window/DrawCulling.h"
#include "app/window/DrawState.h"
#include "app/window/GlLineStrips.h"
#include "app/window/GlProgram.h"
#include "app/window/GlShape.h"
#include "app/window/GlSprites.h"
#include "app/window/RenderPacing.h"
#include "app/window/ShadowMap.h"
#include "platform/render/CameraView.h"
#include "platform/render/SceneDrawList.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class Scene;

struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;       // mesh instances in the scene
    std::size_t drawnInstances = 0;  // of them, inside the camera's view
    std::size_t particles = 0;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context. False with a reason when the shaders or buffers fail.
    // `shadowMapSize` fixes the shadow map's texels a side; 0 sizes it to the view drawn.
    bool init(std::string& error, int shadowMapSize = 0);
    // The driver's pacing, called at its points of every frame; null (as it starts) for none.
    void setPacing(RenderPacing* pacing) { pacing_ = pacing; }
    // Draws the scene into the bound framebuffer of that pixel size. `meanwhile`, when given, is
    // processor work run while the GL draws the shadow map.
    void render(const Scene& scene, int width, int height, const std::function<void()>& meanwhile = {});
    // Draws an already gathered list (benchmarks, tests).
    void render(const SceneDrawList& list, const CameraView& view, int width, int height,
                const std::function<void()>& meanwhile = {});
    // Draws in `state`, into the bound framebuffer of that pixel size, something that covers no
    // pixel (the sky: what the next frame's clear covers), as a frame would draw in it: a driver
    // that compiles a program for each state at its first draw does so here. Between frames only.
    void drawUnseen(DrawState state, int width, int height);
    // Clears the window's framebuffer of that size to black: a frame without a scene.
    static void clearScreen(int width, int height);

    const RenderStats& stats() const { return stats_; }
    const SceneDrawList& drawList() const { return list_; }

private:
    // What the passes of one frame draw from.
    struct Frame {
        const SceneDrawList& list;
        const CameraView& view;
        glm::mat4 lightViewProjection;
        bool shadows;
    };
    // Selects a state's program and GL state, with the uniforms that are the state's own; end()
    // puts back what the state changed that the others take for granted.
    void begin(DrawState state, const Frame& frame);
    void end(DrawState state);
    // Depth written and tested, back faces culled: where every view pass starts.
    static void viewDefaults();
    // The view's uniforms of both mesh programs, the one that samples the shadow map left in use
    // with the map bound.
    void setViewUniforms(const Frame& frame);

    void shadowPass(const Frame& frame);
    void viewPass(const Frame& frame);
    void addRuns(DrawCulling::Group group, DrawState state);
    void drawRun(const MeshRun& run);
    void particlePass(const Frame& frame);
    void linePass(const Frame& frame);

    // Meshes with the shadow look-up and without it.
    GlProgram shadowedMeshProgram_, meshProgram_;
    GlProgram shadowProgram_, skyProgram_, particleProgram_, lineProgram_;
    ShadowMap shadowMap_;
    std::array<GlShape, DrawCulling::kDrawShapes> shapes_;
    GlSprites sprites_;
    GlLineStrips lines_;
    GLuint skyVao_ = 0;  // the sky's corners come from the vertex index
    DrawCulling culling_;
    std::vector<MeshRun> runs_;  // the view's draws of this frame
    RenderPacing* pacing_ = nullptr;
    GLint framebuffer_ = 0;
    int fixedShadowSize_ = 0;
    bool ready_ = false;
    SceneDrawList list_;
    RenderStats stats_;
};

}  // namespace vt
