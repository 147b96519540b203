/*
 * Draws a scene in passes: it culls and draws the shadow casters into the shadow map, culls the
 * view, then draws opaque shapes, sky, see-through shapes, particles and lines into the
 * framebuffer that was bound on entry. The culling lists are uploaded as instance buffers, and the
 * view pass turns their groups into runs that index those buffers, so culling, upload and drawing
 * must keep this order. Passes switch GL state through begin and end, which change only what
 * differs from the view defaults. init must succeed before anything but the plain screen clear
 * draws.
 */
#include "app/window/SceneRenderer.h"

#include "app/window/SceneShaders.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/scene/Scene.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vt {

namespace {
// Drops alpha. The scale is not clamped, so a bright light can give components above 1: 0.8 at
// intensity 2 becomes 1.6.
glm::vec3 rgb(const Color& c, float scale = 1) { return glm::vec3(c.r, c.g, c.b) * scale; }

bool isPlane(int drawShape) { return DrawCulling::shapeOf(drawShape) == MeshShape::Plane; }
}  // namespace

// ready_ is set only at the end of init, after the vertex array is made, so after a failed init
// this body makes no GL call.
SceneRenderer::~SceneRenderer() {
    if (ready_) glDeleteVertexArrays(1, &skyVao_);
}

// Stops at the first program that fails to build. The mesh sources are compiled twice, once with
// SUN_SHADOW defined in front, which gives a shadowed and a plain program from the same text.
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
    // A size of 0 or less lets the map follow the view: it starts at the size for 1280 by 720, and
    // render asks for the fitting size each frame.
    if (!shadowMap_.create(shadowMapSize > 0 ? shadowMapSize : ShadowMap::sizeForView(1280, 720))) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    for (int d = 0; d < DrawCulling::kDrawShapes; ++d)
        if (DrawCulling::exists(d))
            shapes_[d].create(PrimitiveGeometry::build(DrawCulling::shapeOf(d), DrawCulling::segmentsOf(d)));
    // Gets no attributes, as the sky's three vertices read no buffer; a core GL profile still
    // refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    sprites_.create();
    lines_.create();
    ready_ = true;
    return true;
}

// A height of 0 takes an aspect of 1 to avoid the division; the call below then draws nothing but
// still runs `meanwhile`.
void SceneRenderer::render(const Scene& scene, int width, int height, const std::function<void()>& meanwhile) {
    list_.gather(scene);
    const CameraView view = CameraView::forScene(scene, height > 0 ? static_cast<float>(width) / height : 1.0f);
    render(list_, view, width, height, meanwhile);
}

// `meanwhile` runs exactly once on either path, drawn or not, so the caller can put work in it
// that the frame depends on.
void SceneRenderer::render(const SceneDrawList& list, const CameraView& view, int width, int height,
                           const std::function<void()>& meanwhile) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) {
        if (meanwhile) meanwhile();
        return;
    }
    // The shadow pass draws into the map's own framebuffer, so the caller's target is remembered
    // here and bound again before the view.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
    stats_.instances = list.instanceCount();
    stats_.particles = list.particles.size();
    const Light& sun = list.sun();
    bool shadows = sun.shadows && sun.intensity > 0 && sun.shadowDistance > 0;
    glm::mat4 lightViewProjection(1.0f);
    if (shadows) {
        const int size = fixedShadowSize_ > 0 ? fixedShadowSize_ : ShadowMap::sizeForView(width, height);
        // If the map cannot be made at this size, the frame goes on without shadows. The light's
        // matrix is fitted with the size the map really has.
        shadows = shadowMap_.create(size);
        lightViewProjection = ShadowMap::fittedToView(list.sunDirection, view, sun.shadowDistance, shadowMap_.size());
    }
    const Frame frame{list, view, lightViewProjection, shadows};
    if (shadows) {
        culling_.cullCasters(list, lightViewProjection, shadowMap_.size());
        // The shadow and the view have separate instance buffers per shape, since a caster outside
        // the view can still throw a shadow into it.
        for (int d = 0; d < DrawCulling::kDrawShapes; ++d) shapes_[d].shadow.upload(culling_.casters(d));
        shadowPass(frame);
        if (pacing_) pacing_->shadowMapQueued();
    }
    stats_.drawnInstances = culling_.cullView(list, lightViewProjection, shadows, view, height);
    // The whole visible list goes up in one piece; the group starts and counts used by addRuns are
    // positions in it, so it must not be reordered after cullView.
    for (int d = 0; d < DrawCulling::kDrawShapes; ++d) shapes_[d].view.upload(culling_.visible(d));
    // The shadow draws are already issued here, and the target, viewport and uniforms are set only
    // afterwards, so `meanwhile` may change those.
    if (meanwhile) meanwhile();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glViewport(0, 0, width, height);
    // Comes before the clear because beforeViewClear expects the shadowed program in use and the
    // map bound, which is how this call ends.
    setViewUniforms(frame);
    if (shadows && pacing_) pacing_->beforeViewClear();
    glClearColor(sun.fogColor.r, sun.fogColor.g, sun.fogColor.b, 1);
    glDepthMask(GL_TRUE);  // a clear writes only what the masks let through
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    viewPass(frame);
    particlePass(frame);
    linePass(frame);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Sets what one state needs on top of viewDefaults; the opaque states need only their program.
// Pair it with end. Culling is the exception: sky and particles turn it off and end does not turn
// it back on, so a state drawn after them that needs culling must enable it itself, as the
// see-through ones do.
void SceneRenderer::begin(DrawState state, const Frame& f) {
    const Light& sun = f.list.sun();
    switch (state) {
        case DrawState::ShadowCasters:
            shadowMap_.beginPass();
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            // The shapes are closed and convex, so the faces turned to the sun are what the map
            // keeps; the ones turned away need no drawing. Thin planes cast from either side.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);  // the light's view is left-handed like the camera's
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Stores each caster a little farther from the light, by 1.5 times its depth slope
            // plus 2 of the smallest depth steps, so that rounding does not make a lit face shadow
            // itself. Steep faces need more, hence the slope term.
            glPolygonOffset(1.5f, 2.0f);
            shadowProgram_.use();
            shadowProgram_.set("uLightViewProjection", f.lightViewProjection);
            break;
        case DrawState::ShadowedOpaque: shadowedMeshProgram_.use(); break;
        case DrawState::Opaque: meshProgram_.use(); break;
        case DrawState::Sky:
            // Only where the depth is still the cleared far plane: nothing opaque was drawn there.
            glEnable(GL_DEPTH_TEST);
            // The sky lies at the far plane, exactly the cleared depth, so the default GL_LESS
            // would reject all of it.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            skyProgram_.use();
            skyProgram_.set("uInverseViewProjection", glm::inverse(f.view.viewProjection()));
            skyProgram_.set("uSkyTop", rgb(sun.skyTop));
            skyProgram_.set("uSkyHorizon", rgb(sun.skyHorizon));
            skyProgram_.set("uGround", rgb(sun.fogColor, 0.8f));
            break;
        case DrawState::ShadowedSeeThrough:
        case DrawState::SeeThrough:
            // Over the opaque ones and the sky, blended, leaving the depth as it is.
            (state == DrawState::ShadowedSeeThrough ? shadowedMeshProgram_ : meshProgram_).use();
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Source alpha weighs the new colour against what is there: at alpha 0.25 the result
            // is a quarter new and three quarters old, so what lies behind must be drawn first.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case DrawState::Particles:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Particles are still tested against the opaque depth but write none, so one sprite
            // cannot cut a hole in another.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            particleProgram_.use();
            particleProgram_.set("uViewProjection", f.view.viewProjection());
            // The camera's right and up axes in the world: the first two rows of the view matrix.
            particleProgram_.set("uCameraRight", glm::vec3(f.view.view[0][0], f.view.view[1][0], f.view.view[2][0]));
            // glm indexes the column first, so [0][1], [1][1], [2][1] walk along the second row.
            particleProgram_.set("uCameraUp", glm::vec3(f.view.view[0][1], f.view.view[1][1], f.view.view[2][1]));
            break;
        case DrawState::Lines:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            lineProgram_.use();
            lineProgram_.set("uViewProjection", f.view.viewProjection());
            break;
        case DrawState::Count: break;
    }
}

// Undoes what begin changed, apart from culling. Count and the opaque states have nothing to undo,
// which lets viewPass call it before its first run.
void SceneRenderer::end(DrawState state) {
    switch (state) {
        case DrawState::ShadowCasters: glDisable(GL_POLYGON_OFFSET_FILL); break;
        case DrawState::Sky:
            glDepthFunc(GL_LESS);
            glDepthMask(GL_TRUE);
            break;
        case DrawState::ShadowedSeeThrough:
        case DrawState::SeeThrough:
        case DrawState::Particles:
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            break;
        case DrawState::Lines: glDisable(GL_BLEND); break;
        case DrawState::ShadowedOpaque:
        case DrawState::Opaque:
        case DrawState::Count: break;
    }
}

// Sets the whole base state instead of relying on what came before: the shadow pass leaves culling
// off when its last shape was a plane.
void SceneRenderer::viewDefaults() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see CameraView: facing surfaces are clockwise on screen
}

void SceneRenderer::setViewUniforms(const Frame& f) {
    const Light& sun = f.list.sun();
    // GL keeps uniform values per program, so both mesh programs get the same camera, sun and fog
    // here; begin can then switch between them with use() alone.
    for (GlProgram* program : {&shadowedMeshProgram_, &meshProgram_}) {
        program->use();
        program->set("uViewProjection", f.view.viewProjection());
        program->set("uSunDirection", f.list.sunDirection.toGlm());
        program->set("uSunColor", rgb(sun.color, sun.intensity));
        program->set("uAmbient", rgb(sun.ambientColor, sun.ambientIntensity));
        program->set("uCameraPosition", f.view.position.toGlm());
        program->set("uFogColor", rgb(sun.fogColor));
        program->set("uFog", glm::vec2(sun.fogStart, sun.fogEnd));
    }
    shadowedMeshProgram_.use();
    shadowedMeshProgram_.set("uLightViewProjection", f.lightViewProjection);
    // This is the number of the texture unit, matching GL_TEXTURE0 below, not the name of the
    // texture.
    shadowedMeshProgram_.set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
}

void SceneRenderer::shadowPass(const Frame& f) {
    begin(DrawState::ShadowCasters, f);
    for (int d = 0; d < DrawCulling::kDrawShapes; ++d) {
        const std::size_t count = culling_.casters(d).size();
        if (count == 0) continue;
        // Set for each shape, because a plane turns culling off and the next closed shape needs it
        // on again.
        if (isPlane(d)) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        shapes_[d].shadow.draw(0, count);
        ++stats_.drawCalls;
    }
    end(DrawState::ShadowCasters);
}

// Appends one run per draw shape that has instances in the group. With a group start of 10 and a
// count of 5, the run draws instances 10 to 14 of that shape's view buffer.
void SceneRenderer::addRuns(DrawCulling::Group group, DrawState state) {
    for (int d = 0; d < DrawCulling::kDrawShapes; ++d) {
        const std::size_t count = culling_.groupCount(d, group);
        if (count == 0) continue;
        MeshRun run;
        run.state = state;
        run.shape = d;
        run.first = culling_.groupStart(d, group);
        run.count = count;
        run.indices = static_cast<std::size_t>(shapes_[d].indexCount());
        runs_.push_back(run);
    }
}

// Builds the list of runs first and draws it second, so that the pacing can plan over the complete
// list. Opaque runs come first, then the sky where they left gaps, then see-through shapes, which
// need both behind them to blend with.
void SceneRenderer::viewPass(const Frame& f) {
    viewDefaults();
    runs_.clear();
    addRuns(DrawCulling::Shadowed, DrawState::ShadowedOpaque);
    addRuns(DrawCulling::Unshadowed, DrawState::Opaque);
    addRuns(DrawCulling::ShadowedWide, DrawState::ShadowedOpaque);
    addRuns(DrawCulling::UnshadowedWide, DrawState::Opaque);
    // Keeps shape -1, so it must never reach drawRun, which uses the shape as an array index.
    MeshRun sky;
    sky.state = DrawState::Sky;
    runs_.push_back(sky);
    // See-through instances form a single group, so the whole frame decides their program; opaque
    // ones are already split by the culling.
    addRuns(DrawCulling::SeeThrough, f.shadows ? DrawState::ShadowedSeeThrough : DrawState::SeeThrough);
    if (pacing_) pacing_->planViewFlushes(runs_);
    // Count stands for no state yet: it differs from every real run, so the first run always calls
    // begin.
    DrawState current = DrawState::Count;
    for (const MeshRun& run : runs_) {
        // Neighbouring runs in the same state share one begin: three shadowed shapes in a row cost
        // one program switch and three draws.
        if (run.state != current) {
            end(current);
            begin(run.state, f);
            current = run.state;
        }
        if (run.state == DrawState::Sky) {
            glBindVertexArray(skyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        } else {
            drawRun(run);
        }
        if (run.flushAfter && pacing_) pacing_->flushPoint();
    }
    // Closes the last state; after a see-through run, depth writes would otherwise stay off and
    // blending on.
    end(current);
}

// Relies on culling being on in every mesh state: it is switched off around a plane and back on,
// so the next run finds it as begin left it.
void SceneRenderer::drawRun(const MeshRun& run) {
    // Planes are seen from both sides.
    const bool plane = isPlane(run.shape);
    if (plane) glDisable(GL_CULL_FACE);
    shapes_[run.shape].view.draw(run.first, run.count);
    ++stats_.drawCalls;
    if (plane) glEnable(GL_CULL_FACE);
}

void SceneRenderer::particlePass(const Frame& f) {
    if (f.list.particles.empty()) return;
    begin(DrawState::Particles, f);
    sprites_.draw(f.list.particles.data(), f.list.particles.size());
    ++stats_.drawCalls;
    end(DrawState::Particles);
}

// Skips the state changes when prepare reports nothing to draw. draw returns how many calls it
// made, which go into the statistics.
void SceneRenderer::linePass(const Frame& f) {
    if (!lines_.prepare(f.list.lines)) return;
    begin(DrawState::Lines, f);
    stats_.drawCalls += lines_.draw();
    end(DrawState::Lines);
}

// Takes one state through the same begin, draw and end as a real frame, with a single tiny
// instance and without counting in stats_. The framebuffer bound on entry is bound again at the
// end.
void SceneRenderer::drawUnseen(DrawState state, int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // A frame of the default sun seen from a camera at (0, 1, 0); every shape of it sits at the
    // camera, in front of the near plane, and is clipped.
    const SceneDrawList list;
    const CameraView view =
        CameraView::make(Vec3(0, 1, 0), Quat(), 60, 0.3f, 1000, static_cast<float>(width) / static_cast<float>(height));
    const glm::mat4 light =
        ShadowMap::fittedToView(list.sunDirection, view, list.sun().shadowDistance, shadowMap_.size());
    const Frame frame{list, view, light, true};
    const float clear[4] = {0, 0, 0, 0};
    // Scaled to a ten-thousandth and centred on the camera, the box stays far nearer than the near
    // plane at 0.3.
    const glm::mat4 speck = glm::scale(glm::translate(glm::mat4(1.0f), view.position.toGlm()), glm::vec3(1e-4f));
    const std::vector<DrawInstance> instance = {SceneDrawList::instance(glm::value_ptr(speck), clear, 0)};
    // Uses the MeshShape value directly as a draw shape index, so Box must keep the same number in
    // both.
    GlShape& box = shapes_[static_cast<int>(MeshShape::Box)];
    // The shadow state sets its own target, depth and culling in begin and uses neither mesh
    // program.
    if (state != DrawState::ShadowCasters) {
        setViewUniforms(frame);
        viewDefaults();
    }
    begin(state, frame);
    switch (state) {
        case DrawState::ShadowCasters:
            box.shadow.upload(instance);
            box.shadow.draw(0, 1);
            break;
        case DrawState::ShadowedOpaque:
        case DrawState::Opaque:
        case DrawState::ShadowedSeeThrough:
        case DrawState::SeeThrough:
            // Overwrites the box's instances, which is harmless to later frames because render
            // uploads its own before drawing.
            box.view.upload(instance);
            box.view.draw(0, 1);
            break;
        case DrawState::Sky:
            glBindVertexArray(skyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            break;
        case DrawState::Particles: {
            const DrawParticle particle{view.position, 0, {0, 0, 0, 0}};
            sprites_.draw(&particle, 1);
            break;
        }
        case DrawState::Lines:
            // Both ends of the line are the same point, the camera's position.
            if (lines_.prepare({{{view.position, view.position}, {0, 0}, {0, 0, 0, 0}}})) lines_.draw();
            break;
        case DrawState::Count: break;
    }
    end(state);
    // The shadow state has moved the target to the map, so framebuffer and viewport are put back
    // for every state.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Clears the window's default framebuffer, not the one bound on entry, and leaves it bound. It
// uses no program or buffer, so it works before init.
void SceneRenderer::clearScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace vt
