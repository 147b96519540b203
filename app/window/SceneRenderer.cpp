#include "app/window/SceneRenderer.h"

#include "app/window/SceneShaders.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/ViewFrustum.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vt {

namespace {
glm::vec3 rgb(const Color& c, float scale = 1) { return glm::vec3(c.r, c.g, c.b) * scale; }

// The radius of a sphere around each base shape's centre that holds all of it.
constexpr float kBaseRadius[kMeshShapeCount] = {0.867f, 0.5f, 1.119f, 1.001f, 0.708f, 0.708f};
// Fewer segments than the geometry's default: round shapes stay round at game distances, and
// software GL draws thousands of them.
constexpr int kRoundSegments = 16;
// Round shapes also have coarser versions for when they are small on screen: below these radii in
// pixels (or shadow map texels) the outline keeps within half a pixel of a circle.
constexpr int kDetailSegments[] = {kRoundSegments, 12, 8};
constexpr float kDetailPixels[] = {15, 6};
// The fewest instances on either side of a long run cut where the view is flushed.
constexpr std::size_t kMinPiece = 32;

bool hasCoarse(int shape) {
    const auto s = static_cast<MeshShape>(shape);
    return s != MeshShape::Box && s != MeshShape::Plane;
}

// The detail level (0 finest) for a round shape of this radius in pixels.
int detailFor(float pixels) {
    int level = 0;
    for (float below : kDetailPixels)
        if (pixels < below) ++level;
    return level;
}

// Points the instance attributes of the bound VAO at the bound buffer, from instance `first` on.
void instanceAttributes(std::size_t first = 0) {
    const GLsizei stride = sizeof(DrawInstance);
    auto attribute = [&](GLuint location, std::size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(first * sizeof(DrawInstance) + offsetFloats * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, offsetof(DrawInstance, model) / sizeof(float) + std::size_t{c} * 4);
    for (GLuint c = 0; c < 3; ++c)
        attribute(6 + c, offsetof(DrawInstance, normal) / sizeof(float) + std::size_t{c} * 4);
    attribute(9, offsetof(DrawInstance, color) / sizeof(float));
    attribute(10, offsetof(DrawInstance, glow) / sizeof(float));
}
}  // namespace

SceneRenderer::~SceneRenderer() {
    if (!ready_) return;
    for (auto& s : shapes_) {
        const GLuint arrays[] = {s.view.vao, s.shadow.vao};
        glDeleteVertexArrays(2, arrays);
        const GLuint buffers[] = {s.vertices, s.indices, s.view.buffer, s.shadow.buffer};
        glDeleteBuffers(4, buffers);
    }
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &lineVao_);
    const GLuint buffers[] = {particleCorners_, particleInstances_, lineVertices_};
    glDeleteBuffers(3, buffers);
}

bool SceneRenderer::init(std::string& error, int shadowMapSize) {
    const std::string shadowed = "#define SUN_SHADOW\n";
    if (!shadowedMeshProgram_.build("shadowed mesh", shadowed + shaders::kMeshVertex, shadowed + shaders::kMeshFragment,
                                    error) ||
        !meshProgram_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !shadowProgram_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !particleProgram_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error) ||
        !lineProgram_.build("line", shaders::kLineVertex, shaders::kLineFragment, error))
        return false;
    fixedShadowSize_ = shadowMapSize;
    if (!shadowMap_.create(shadowMapSize > 0 ? shadowMapSize : ShadowMap::sizeForView(1280, 720))) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    for (int d = 0; d < kDrawShapes; ++d)
        if (d < kMeshShapeCount || hasCoarse(d % kMeshShapeCount)) createShape(d);
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DrawParticle), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawParticle),
                          reinterpret_cast<const void*>(offsetof(DrawParticle, color)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

void SceneRenderer::createShape(int drawShape) {
    const PrimitiveGeometry g = PrimitiveGeometry::build(static_cast<MeshShape>(drawShape % kMeshShapeCount),
                                                         kDetailSegments[drawShape / kMeshShapeCount]);
    ShapeBuffers& s = shapes_[drawShape];
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(GeometryVertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    s.indexCount = static_cast<GLsizei>(g.indices.size());
    createStream(s, s.view);
    createStream(s, s.shadow);
}

void SceneRenderer::createStream(ShapeBuffers& s, InstanceStream& stream) {
    glGenVertexArrays(1, &stream.vao);
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex),
                          reinterpret_cast<const void*>(offsetof(GeometryVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glGenBuffers(1, &stream.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    instanceAttributes();
    glBindVertexArray(0);
}

void SceneRenderer::upload(InstanceStream& stream, const std::vector<DrawInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance));
    if (instances.size() > stream.capacity) {
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        stream.capacity = instances.size();
    } else {
        // Orphan the old storage so the driver need not wait for the previous frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity * sizeof(DrawInstance)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
}

void SceneRenderer::cullCasters(const SceneDrawList& list, const glm::mat4& lightViewProjection, int mapSize) {
    const ViewFrustum sun(lightViewProjection);
    // Shadow map texels of a unit length (the light's projection is orthographic).
    const glm::vec3 row(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]);
    const float texelsPerUnit = 0.5f * static_cast<float>(mapSize) * glm::length(row);
    for (auto& c : casting_) c.clear();
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto& all = list.batches[s];
        for (std::size_t i = 0; i < list.casters[s]; ++i) {
            const glm::mat4 m = glm::make_mat4(all[i].model);
            const glm::vec3 centre(m[3]);
            const float r = ViewFrustum::boundingRadius(m, kBaseRadius[s]);
            if (!sun.mayContain(centre, r)) continue;
            const int level = hasCoarse(s) ? detailFor(r * texelsPerUnit) : 0;
            casting_[s + level * kMeshShapeCount].push_back(all[i]);
        }
    }
}

void SceneRenderer::cull(const SceneDrawList& list, const glm::mat4& lightViewProjection, bool shadows,
                         const CameraView& view, int height) {
    const ViewFrustum camera(view.viewProjection()), sun(lightViewProjection);
    // Pixels on screen of a unit length a unit away from the camera.
    const float pixelsPerUnit = 0.5f * static_cast<float>(height) * view.projection[1][1];
    // Opaque shapes near to far: what is hidden behind them then fails the depth test before it
    // is shaded.
    const glm::vec3 eye = view.position.toGlm();
    auto nearer = [&eye](const DrawInstance& a, const DrawInstance& b) {
        const glm::vec3 da = glm::vec3(a.model[12], a.model[13], a.model[14]) - eye;
        const glm::vec3 db = glm::vec3(b.model[12], b.model[13], b.model[14]) - eye;
        return glm::dot(da, da) < glm::dot(db, db);
    };
    for (auto& groups : sorting_)
        for (auto& g : groups) g.clear();
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto& all = list.batches[s];
        for (std::size_t i = 0; i < all.size(); ++i) {
            const glm::mat4 m = glm::make_mat4(all[i].model);
            const glm::vec3 centre(m[3]);
            const float r = ViewFrustum::boundingRadius(m, kBaseRadius[s]);
            // Wholly outside the light's box, no shadow can fall on it.
            const bool inSun = shadows && sun.mayContain(centre, r);
            if (camera.mayContain(centre, r)) {
                const float distance = glm::length(centre - eye);
                const int level = hasCoarse(s) && distance > r ? detailFor(r * pixelsPerUnit / distance) : 0;
                auto& groups = sorting_[s + level * kMeshShapeCount];
                // Shapes reaching around the camera (the ground) have no place in the near-to-far
                // order and cover most of the view: drawn after the rest, they shade only the
                // pixels that nothing in front of them took.
                const bool wide = distance < r;
                const Group g = i >= list.opaque[s] ? SeeThrough
                                : wide              ? (inSun ? ShadowedWide : UnshadowedWide)
                                : inSun             ? Shadowed
                                                    : Unshadowed;
                groups[g].push_back(all[i]);
            }
        }
    }
    for (int d = 0; d < kDrawShapes; ++d) {
        Culled& out = visible_[d];
        out.instances.clear();
        for (int g = 0; g < kGroups; ++g) {
            auto& group = sorting_[d][g];
            if (g != SeeThrough) std::sort(group.begin(), group.end(), nearer);
            out.start[g] = out.instances.size();
            out.instances.insert(out.instances.end(), group.begin(), group.end());
        }
        out.start[kGroups] = out.instances.size();
        stats_.drawnInstances += out.instances.size();
    }
}

void SceneRenderer::render(const Scene& scene, int width, int height, const std::function<void()>& meanwhile) {
    list_.gather(scene);
    const CameraView view = CameraView::forScene(scene, height > 0 ? static_cast<float>(width) / height : 1.0f);
    render(list_, view, width, height, meanwhile);
}

void SceneRenderer::render(const SceneDrawList& list, const CameraView& view, int width, int height,
                           const std::function<void()>& meanwhile) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) {
        if (meanwhile) meanwhile();
        return;
    }
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
    stats_.instances = list.instanceCount();
    stats_.particles = list.particles.size();
    const Light& sun = list.sun();
    bool shadows = sun.shadows && sun.intensity > 0 && sun.shadowDistance > 0;
    glm::mat4 lightViewProjection(1.0f);
    if (shadows) {
        const int size = fixedShadowSize_ > 0 ? fixedShadowSize_ : ShadowMap::sizeForView(width, height);
        shadows = shadowMap_.create(size);
        lightViewProjection = ShadowMap::fittedToView(list.sunDirection, view, sun.shadowDistance, shadowMap_.size());
    }
    if (shadows) {
        cullCasters(list, lightViewProjection, shadowMap_.size());
        for (int d = 0; d < kDrawShapes; ++d) upload(shapes_[d].shadow, casting_[d]);
        drawShadows(lightViewProjection);
        // Software GL draws the map on its own threads from here, while this one culls the view.
        glFlush();
    }
    cull(list, lightViewProjection, shadows, view, height);
    for (int d = 0; d < kDrawShapes; ++d) upload(shapes_[d].view, visible_[d].instances);
    if (meanwhile) meanwhile();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glViewport(0, 0, width, height);
    if (shadows) bindShadowMap();
    glClearColor(sun.fogColor.r, sun.fogColor.g, sun.fogColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawMeshes(list, view, lightViewProjection, shadows);
    drawParticles(list, view);
    drawLines(list, view);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::compileAhead(int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    const CameraView view =
        CameraView::make(Vec3(0, 1, 0), Quat(), 60, 0.3f, 1000, static_cast<float>(width) / static_cast<float>(height));
    const float solid[4] = {0.5f, 0.5f, 0.5f, 1}, seeThrough[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    auto speck = [](float z, const float color[4]) {
        const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, z)), glm::vec3(1e-4f));
        return SceneDrawList::instance(glm::value_ptr(m), color, 0);
    };
    // With the sun's shadows and without: a caster near the camera, a shape beyond the shadows'
    // reach (the program without the shadow look-up) and a see-through one; the sky, and a
    // particle and a line (drawn unseen while none is shown).
    for (const bool shadows : {true, false}) {
        SceneDrawList list;
        Light sun;
        sun.shadows = shadows;
        list.setSun(sun);
        const auto box = static_cast<std::size_t>(MeshShape::Box);
        list.batches[box] = {speck(5, solid), speck(900, solid), speck(6, seeThrough)};
        list.casters[box] = 1;
        list.opaque[box] = 2;
        render(list, view, width, height);
    }
    glFinish();
    stats_ = {};
}

void SceneRenderer::drawShadows(const glm::mat4& lightViewProjection) {
    shadowMap_.beginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The shapes are closed and convex, so the faces turned to the sun are what the map keeps; the
    // ones turned away need no drawing. Thin planes cast shadows from either side.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the light's view is left-handed like the camera's
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram_.use();
    shadowProgram_.set("uLightViewProjection", lightViewProjection);
    for (int d = 0; d < kDrawShapes; ++d) {
        if (casting_[d].empty()) continue;
        if (static_cast<MeshShape>(d % kMeshShapeCount) == MeshShape::Plane) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glBindVertexArray(shapes_[d].shadow.vao);
        glDrawElementsInstanced(GL_TRIANGLES, shapes_[d].indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(casting_[d].size()));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::bindShadowMap() {
    // Software GL waits for the map's drawing when a program first samples it. Were that to come
    // after the clear below, it would first draw the clear alone as a frame of its own. So the
    // map is bound here by a draw that reaches no pixel (not counted as a draw call).
    shadowedMeshProgram_.use();
    shadowedMeshProgram_.set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glEnable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_RASTERIZER_DISCARD);
}

void SceneRenderer::drawSky(const SceneDrawList& list, const CameraView& view) {
    const Light& sun = list.sun();
    // Only where the depth is still the cleared far plane: nothing opaque was drawn there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    skyProgram_.set("uInverseViewProjection", glm::inverse(view.viewProjection()));
    skyProgram_.set("uSkyTop", rgb(sun.skyTop));
    skyProgram_.set("uSkyHorizon", rgb(sun.skyHorizon));
    skyProgram_.set("uGround", rgb(sun.fogColor, 0.8f));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

void SceneRenderer::drawMeshes(const SceneDrawList& list, const CameraView& view, const glm::mat4& lightViewProjection,
                               bool shadows) {
    const Light& sun = list.sun();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see CameraView: facing surfaces are clockwise on screen
    for (GlProgram* program : {&shadowedMeshProgram_, &meshProgram_}) {
        program->use();
        program->set("uViewProjection", view.viewProjection());
        program->set("uSunDirection", list.sunDirection.toGlm());
        program->set("uSunColor", rgb(sun.color, sun.intensity));
        program->set("uAmbient", rgb(sun.ambientColor, sun.ambientIntensity));
        program->set("uCameraPosition", view.position.toGlm());
        program->set("uFogColor", rgb(sun.fogColor));
        program->set("uFog", glm::vec2(sun.fogStart, sun.fogEnd));
    }
    shadowedMeshProgram_.use();
    shadowedMeshProgram_.set("uLightViewProjection", lightViewProjection);
    shadowedMeshProgram_.set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    // Software GL rasterises what has been flushed on its own threads while this one works out the
    // vertices of what follows: the view is flushed once when half its vertex work is done (a long
    // run of instances cut there). More parts were slower: each is a pass over the view of its own.
    std::size_t work = 0;
    for (int d = 0; d < kDrawShapes; ++d) work += visible_[d].instances.size() * std::size_t(shapes_[d].indexCount);
    const std::size_t half = work / 2;
    std::size_t binned = 0;
    bool flushed = false;
    auto drawRange = [&](int s, std::size_t first, std::size_t count) {
        if (count == 0) return;
        // Planes are seen from both sides.
        const bool plane = static_cast<MeshShape>(s % kMeshShapeCount) == MeshShape::Plane;
        if (plane) glDisable(GL_CULL_FACE);
        glBindVertexArray(shapes_[s].view.vao);
        const auto perInstance = static_cast<std::size_t>(shapes_[s].indexCount);
        bool moved = false;  // the instance attributes point past the buffer's start
        while (count > 0) {
            std::size_t n = count;
            if (!flushed && binned + n * perInstance > half) {
                const std::size_t toHalf = (half - binned + perInstance - 1) / perInstance;
                if (toHalf >= kMinPiece && count - toHalf >= kMinPiece) n = toHalf;
            }
            if (first > 0) {
                glBindBuffer(GL_ARRAY_BUFFER, shapes_[s].view.buffer);
                instanceAttributes(first);
                moved = true;
            }
            glDrawElementsInstanced(GL_TRIANGLES, shapes_[s].indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(n));
            ++stats_.drawCalls;
            binned += n * perInstance;
            first += n;
            count -= n;
            if (!flushed && binned >= half) {
                glFlush();
                flushed = true;
            }
        }
        if (moved) instanceAttributes(0);
        if (plane) glEnable(GL_CULL_FACE);
    };
    auto drawGroup = [&](int group) {
        for (int d = 0; d < kDrawShapes; ++d) drawRange(d, visible_[d].start[group], visible_[d].count(group));
    };
    for (const Group g : {Shadowed, Unshadowed, ShadowedWide, UnshadowedWide}) {
        bool any = false;
        for (const Culled& c : visible_) any = any || c.count(g) > 0;
        if (!any) continue;
        (g == Shadowed || g == ShadowedWide ? shadowedMeshProgram_ : meshProgram_).use();
        drawGroup(g);
    }
    drawSky(list, view);
    // See-through shapes over the opaque ones and the sky, blended, leaving the depth as it is.
    (shadows ? shadowedMeshProgram_ : meshProgram_).use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawGroup(SeeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawParticles(const SceneDrawList& list, const CameraView& view) {
    // Until the first particle shows, one that draws nothing (no size, at the camera, clipped)
    // has software GL compile the program in the scene's first frame instead of mid-level,
    // when its compiler would be loaded back for it.
    const bool compiling = list.particles.empty();
    if (compiling && particlesCompiled_) return;
    particlesCompiled_ = true;
    const DrawParticle unseen{view.position, 0, {0, 0, 0, 0}};
    const DrawParticle* particles = compiling ? &unseen : list.particles.data();
    const std::size_t count = compiling ? 1 : list.particles.size();
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawParticle)), particles, GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    particleProgram_.use();
    particleProgram_.set("uViewProjection", view.viewProjection());
    // The camera's right and up axes in the world: the first two rows of the view matrix.
    particleProgram_.set("uCameraRight", glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0]));
    particleProgram_.set("uCameraUp", glm::vec3(view.view[0][1], view.view[1][1], view.view[2][1]));
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
    if (!compiling) ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawLines(const SceneDrawList& list, const CameraView& view) {
    if (list.lines.empty() && linesCompiled_) return;
    std::vector<float> data;
    std::vector<std::pair<GLint, GLsizei>> strips;
    // As with particles: until a line shows, one at the camera (clipped) compiles the program.
    const bool compiling = !linesCompiled_ && std::none_of(list.lines.begin(), list.lines.end(),
                                                           [](const DrawLine& l) { return l.points.size() >= 2; });
    std::vector<DrawLine> unseen;  // made only then: lines are drawn every frame guns fire
    if (compiling) unseen.push_back({{view.position, view.position}, {0, 0}, {0, 0, 0, 0}});
    linesCompiled_ = true;
    for (const DrawLine& line : compiling ? unseen : list.lines) {
        if (line.points.size() < 2) continue;
        strips.emplace_back(static_cast<GLint>(data.size() / 7), static_cast<GLsizei>(line.points.size()));
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            // Without ages of its own, the oldest end fades out.
            const float fade = i < line.alphas.size()
                                   ? line.alphas[i]
                                   : static_cast<float>(i + 1) / static_cast<float>(line.points.size());
            const Vec3& p = line.points[i];
            data.insert(data.end(), {p.x, p.y, p.z, line.color[0], line.color[1], line.color[2], line.color[3] * fade});
        }
    }
    if (strips.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lineProgram_.use();
    lineProgram_.set("uViewProjection", view.viewProjection());
    glBindVertexArray(lineVao_);
    for (const auto& [first, count] : strips) {
        glDrawArrays(GL_LINE_STRIP, first, count);
        if (!compiling) ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
}

}  // namespace vt
