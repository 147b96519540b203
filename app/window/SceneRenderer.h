#pragma once
// Draws a scene with OpenGL: the sun with its shadow map fitted to the view, ambient light,
// distance fog, mesh instances drawn one call per shape, the sky gradient where no mesh covers
// it, particles as camera-facing quads and trails as fading line strips.
#include "app/window/GlProgram.h"
#include "app/window/ShadowMap.h"
#include "platform/render/CameraView.h"
#include "platform/render/SceneDrawList.h"

#include <array>
#include <functional>
#include <string>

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
    // Draws the scene into the bound framebuffer of that pixel size. `meanwhile`, when given, is
    // processor work run while software GL draws the shadow map on its own threads.
    void render(const Scene& scene, int width, int height, const std::function<void()>& meanwhile = {});
    // Draws an already gathered list (benchmarks, tests).
    void render(const SceneDrawList& list, const CameraView& view, int width, int height,
                const std::function<void()>& meanwhile = {});

    // Draws, into the bound framebuffer, shapes too small to cover a pixel with every program in
    // every state that a scene's frames use, and waits for it: software GL compiles each
    // program for its state at the first draw, and this way it does so while little else is in
    // memory, not in a level's first frame. The next frame's clear leaves nothing of it.
    void compileAhead(int width, int height);

    const RenderStats& stats() const { return stats_; }
    const SceneDrawList& drawList() const { return list_; }

private:
    // An instance buffer and the vertex array that reads it with the shape's vertices.
    struct InstanceStream {
        GLuint vao = 0, buffer = 0;
        std::size_t capacity = 0;  // instances the buffer holds
    };
    struct ShapeBuffers {
        GLuint vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        InstanceStream view, shadow;  // the camera's instances and the sun's casters
    };
    // The opaque instances are drawn in four groups, then the see-through ones.
    enum Group { Shadowed, Unshadowed, ShadowedWide, UnshadowedWide, SeeThrough };
    static constexpr int kGroups = SeeThrough + 1;
    // A shape's instances that survived culling, by group in that order.
    struct Culled {
        std::vector<DrawInstance> instances;
        std::array<std::size_t, kGroups + 1> start{};  // where each group begins; the last: the end
        std::size_t count(int group) const { return start[group + 1] - start[group]; }
    };
    // The base shapes, then two coarser versions of the round ones (for those small on screen).
    static constexpr int kDrawShapes = 3 * kMeshShapeCount;
    void createShape(int drawShape);
    void createStream(ShapeBuffers& s, InstanceStream& stream);
    void upload(InstanceStream& stream, const std::vector<DrawInstance>& instances);
    void cullCasters(const SceneDrawList& list, const glm::mat4& lightViewProjection, int mapSize);
    void cull(const SceneDrawList& list, const glm::mat4& lightViewProjection, bool shadows, const CameraView& view,
              int height);
    void bindShadowMap();
    void drawShadows(const glm::mat4& lightViewProjection);
    void drawSky(const SceneDrawList& list, const CameraView& view);
    void drawMeshes(const SceneDrawList& list, const CameraView& view, const glm::mat4& lightViewProjection,
                    bool shadows);
    std::array<Culled, kDrawShapes> visible_;
    std::array<std::vector<DrawInstance>, kDrawShapes> casting_;  // the sun's, by detail too
    // cull()'s room: per draw shape, the instances of each group.
    std::array<std::array<std::vector<DrawInstance>, kGroups>, kDrawShapes> sorting_;
    void drawParticles(const SceneDrawList& list, const CameraView& view);
    void drawLines(const SceneDrawList& list, const CameraView& view);

    // Meshes with the shadow look-up and without it.
    GlProgram shadowedMeshProgram_, meshProgram_;
    GlProgram shadowProgram_, skyProgram_, particleProgram_, lineProgram_;
    ShadowMap shadowMap_;
    std::array<ShapeBuffers, kDrawShapes> shapes_{};
    GLuint skyVao_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    GLuint lineVao_ = 0, lineVertices_ = 0;
    GLint framebuffer_ = 0;
    int fixedShadowSize_ = 0;
    bool ready_ = false;
    bool particlesCompiled_ = false, linesCompiled_ = false;  // each program drawn with once
    SceneDrawList list_;
    RenderStats stats_;
};

}  // namespace vt
